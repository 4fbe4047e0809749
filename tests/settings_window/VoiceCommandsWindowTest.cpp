// The settings window driven by voice: a scripted dictation program switches
// its captions on the hot keys the window sends and types phrases into the
// focused JText1, as the real one does once its microphone is on.

#include "settings_app/VoiceListener.h"

#include "platform/windows/TextTyping.h"

#include "SettingsWindowFixture.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabBar>
#include <QTimer>

using namespace kelvaro;

namespace {

// What the user says next: words typed one after the other with a gap
// between them, or a click on JText1.
struct Utterance {
    QStringList words;
    int gapMs = 200;
    bool click = false;
};

// The dictation program: dictation mode with the microphone off at first.
// A person waits for the window's answer: a phrase is spoken each time the
// microphone comes on again after the window turned it off.
class ScriptedDictation : public QObject {
public:
    ScriptedDictation(ScriptedPlatform& platform, std::vector<Utterance> script)
        : platform_(platform), script_(std::move(script))
    {
        platform_.keys->onSend = [this](const QString& keys) {
            if (keys == u"^+D")
                dictation_ = true;
            else if (keys == u"^+O")
                microphone_ = !microphone_;
            showCaption();
            if (!microphone_)
                armed_ = true;
            else if (dictation_ && armed_ && next_ < script_.size())
                QTimer::singleShot(300, this, [this] { say(script_[next_++], 0); });
        };
        showCaption();
    }
    ~ScriptedDictation() override { platform_.keys->onSend = nullptr; }

    QLineEdit* box = nullptr; // where a click lands

private:
    void showCaption()
    {
        for (const QString& caption : {FreeSpeechCommandMode, FreeSpeechDictation, FreeSpeechMicrophoneOff})
            platform_.windows->setWindow(caption, false);
        platform_.windows->setWindow(!microphone_ ? FreeSpeechMicrophoneOff
                                     : dictation_ ? FreeSpeechDictation
                                                  : FreeSpeechCommandMode);
    }
    void say(const Utterance& utterance, int word)
    {
        if (utterance.click) {
            const QPoint centre = box->rect().center();
            QMouseEvent press(QEvent::MouseButtonPress, centre, box->mapToGlobal(centre), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(box, &press);
            // The restarted loop finds the microphone on: the next phrase
            // follows its first answer.
            return;
        }
        platform::typeText(box->window(), utterance.words[word]);
        if (word + 1 < utterance.words.size())
            QTimer::singleShot(utterance.gapMs, this, [this, utterance, word] { say(utterance, word + 1); });
    }

    ScriptedPlatform& platform_;
    std::vector<Utterance> script_;
    std::size_t next_ = 0;
    bool dictation_ = true, microphone_ = false, armed_ = false;
};

class VoiceWindowTest : public SettingsWindowTest {
protected:
    // Starts the window beside the dictation program and handles events
    // until the program has ended (or a minute has passed).
    void runWith(const QByteArray& record, std::vector<Utterance> script)
    {
        dictation = std::make_unique<ScriptedDictation>(platform, std::move(script));
        platform.wave->onPlay = [this](const QString& file) {
            colours.push_back(
                {file.section(u'\\', -1), w<QLineEdit>("JText1")->palette().color(QPalette::Base)});
        };
        start(record);
        dictation->box = w<QLineEdit>("JText1");
        dictation->box->setFocus();
        EXPECT_EQ(boxText("JText1"), " FreeSpeech!");
        QTimer::singleShot(60000, form.get(), [this] { form->EndAndSave(); });
        QElapsedTimer clock;
        clock.start();
        while (endings.empty() && clock.elapsed() < 61000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        ASSERT_EQ(endings, std::vector<int>{0}) << "the spoken stop ended the program";
        EXPECT_FALSE(form->voiceListener().running()) << "the loop ended with the program";
    }
    // The prompts from the first answer of the loop on.
    QStringList answers()
    {
        QStringList all = spoken();
        return all.mid(all.indexOf("INzegwat.WAV"));
    }

    std::unique_ptr<ScriptedDictation> dictation;
    std::vector<std::pair<QString, QColor>> colours;
};

} // namespace

TEST_F(VoiceWindowTest, TheDialogueWalksThePortsPageAndNeeStoresTheNextComPort)
{
    QByteArray record = sampleRecord();
    put(record, 40, "4"); // COM4
    runWith(record, {{{" Poorten "}}, {{"ja"}}, {{"ja"}}, {{"ja"}}, {{"nee"}}, {{"stop"}}});

    EXPECT_EQ(recordText(40, 1), "1") << "COM4 wraps to COM1";
    EXPECT_EQ(platform.readFile(RecordPath)->mid(39, 1), "1") << "stop saved the record";
    EXPECT_EQ(boxText("CText1"), "COM-1");
    EXPECT_EQ(form->dialogueStep(), 203) << "nee keeps the step";
    EXPECT_TRUE(w<QWidget>("Frame2")->isVisible()) << "the page named by voice is shown";
    EXPECT_EQ(w<QTabBar>("TabStrip1")->currentIndex(), 0) << "its tab is not marked";
    const QStringList heard = answers();
    const QStringList expected{"INzegwat.WAV",
                               // " Poorten ": the Ports summary
                               "INpoort.WAV", "IN9600.WAV", "INparit1.WAV", "1.WAV", "INbits1.WAV", "8.WAV",
                               "INcompo.WAV", "INCOM-4.WAV",
                               // ja at 200, 201, 202
                               "INparit1.WAV", "1.WAV", "INok1.WAV", "INbits1.WAV", "8.WAV", "INok1.WAV",
                               "INcompo.WAV", "INCOM-4.WAV", "INok1.WAV",
                               // nee at 203
                               "INcompo.WAV", "INCOM-1.WAV", "INok1.WAV",
                               // stop
                               "INeinde0.WAV"};
    EXPECT_EQ(heard, expected);
    for (const auto& [file, ground] : colours) {
        if (file != "INstart1.WAV" && !file.startsWith("INcdrom")) {
            EXPECT_EQ(ground, BusyGround) << file.toStdString() << " is an answer, heard while busy";
        }
    }
    // Before each command the microphone goes off, after it on again.
    const QStringList keys = platform.keys->sent();
    ASSERT_GE(keys.size(), 4);
    EXPECT_EQ(keys.front(), "^+O") << "the loop turns the microphone on";
    EXPECT_EQ(keys.mid(1, 3), (QStringList{"^+O", "^+D", "^+O"}));
    EXPECT_EQ(keys.size(), 1 + 3 * 7) << "zegwat and six commands";
}

TEST_F(VoiceWindowTest, AClickRestartsTheLoopAndOneCharacterWaitsForMore)
{
    runWith(sampleRecord(), {{{"algemeen"}},
                             {{}, 0, true},
                             {{"j", "a"}, 1500},
                             {{"ja"}},
                             {{"hoe", " laat", " is", " het"}, 300},
                             {{"Stop"}}});
    const QStringList heard = answers();
    const qsizetype restart = heard.lastIndexOf("INzegwat.WAV");
    ASSERT_GT(restart, 0) << "the click started the loop again with its first command";
    const QStringList after = heard.mid(restart);
    ASSERT_EQ(after.size(), 8) << after.join(u' ').toStdString();
    EXPECT_EQ(after[1], "INeinde6.WAV") << "j, then a after a pause: one command ja at step 0";
    EXPECT_TRUE(after[2].startsWith("INfout")) << "a second ja at end step 1";
    EXPECT_EQ(after.mid(3), (QStringList{"Hetis2.WAV", "09.WAV", "Uur1.WAV", "05.WAV", "INeinde0.WAV"}))
        << "the time without its closing word, words typed apart are one command";
    EXPECT_EQ(form->dialogueStep(), 1);
    EXPECT_EQ(w<QLineEdit>("JText1")->palette().color(QPalette::Base), ListeningGround);
    EXPECT_EQ(w<QLineEdit>("JText1")->palette().color(QPalette::Text), ListeningText);
}
