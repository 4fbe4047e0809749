// The settings program and the dictation program as processes on one
// installation: what the dictation program hears (typed phrases, then Dutch
// speech from WAV files) arrives in JText1 and the settings program acts on
// it, saves and ends.

#include "tools/freespeech/PendingSpeech.h"
#include "tools/trakon-install/PromptSet.h"

#include "ProgramDriver.h"
#include "QtPrinters.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString Kelvaro = QStringLiteral(TRAKON_BIN_DIR "/src/kelvaro");
const QString FreeSpeech = QStringLiteral(TRAKON_BIN_DIR "/src/freespeech");
const QString Screen640 =
    QStringLiteral("QT_QPA_PLATFORM=offscreen:configfile=" TRAKON_TEST_DATA "/offscreen-640x480.json");
constexpr int ScenarioMs = 120000;

// The dictation program as a process, its output read line by line.
class DictationProcess {
public:
    ~DictationProcess()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(10000);
        }
    }
    bool start(const driver::Installation& installation, const QStringList& arguments)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TRAKON_PREFIX"), installation.root());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(FreeSpeech, QStringList{"--no-microphone"} + arguments);
        return process_.waitForStarted(10000) &&
               waitForLine(QStringLiteral("state FreeSpeech - Microfoon uit"));
    }
    void say(const QString& phrase)
    {
        process_.write((phrase + u'\n').toUtf8());
        process_.waitForBytesWritten(10000);
    }
    // Reads output until the line comes (or 20 s pass); every line read is kept.
    bool waitForLine(const QString& wanted, int timeoutMs = 20000)
    {
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            while (process_.canReadLine()) {
                lines << QString::fromUtf8(process_.readLine()).trimmed();
                if (lines.last() == wanted)
                    return true;
            }
            if (waited.elapsed() > timeoutMs)
                return false;
            process_.waitForReadyRead(200);
        }
    }
    void readAll()
    {
        process_.waitForReadyRead(100);
        while (process_.canReadLine())
            lines << QString::fromUtf8(process_.readLine()).trimmed();
    }
    QStringList lines;

private:
    QProcess process_;
};

class FreeSpeechProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo(Kelvaro).isExecutable()) << "build the kelvaro program first";
        ASSERT_TRUE(QFileInfo(FreeSpeech).isExecutable()) << "build the freespeech program first";
        // Dutch, sound on, mph, map product 6, auto-close off, the usual
        // port on COM1.
        installation.writeRecord({{"Language", "0"},
                                  {"SoundOn", "1"},
                                  {"SpeedUnit", "2"},
                                  {"MapSource", "6"},
                                  {"AutoCloseWindows", "0"},
                                  {"BaudRate", "4800 "},
                                  {"Parity", "1"},
                                  {"DataBits", "8"},
                                  {"ComPort", "1"}});
        QFile recording(TRAKON_TEST_DATA "/prompts/short.wav");
        ASSERT_TRUE(recording.open(QIODevice::ReadOnly));
        const QByteArray sound = recording.readAll();
        for (const auto& prompt : install::promptSet())
            installation.write(QStringLiteral("drive_c/TRAKON/GELUID/") + prompt.file, sound);
        // The answer to stop plays a second, so the test reads it from the
        // journal before the program ends.
        installation.write(
            QStringLiteral("drive_c/TRAKON/GELUID/INeinde0.WAV"),
            voice::promptWaveFile(QByteArray(voice::PromptSampleRate, char(voice::SilentSample))));
    }

    // Starts the dictation program, then the settings program, which finds
    // it, starts listening and answers its first command; a click on JText1
    // gives the box the focus and starts the loop again.
    void startBoth(const QStringList& dictationArguments = {})
    {
        ASSERT_TRUE(dictation.start(installation, dictationArguments));
        ASSERT_TRUE(kelvaro.start(Kelvaro, installation, installation.trakonFolder(), {Screen640}));
        ASSERT_TRUE(kelvaro.waitFor([&] { return names().contains("INzegwat.WAV"); }))
            << "the settings program found the dictation program and listens: "
            << names().join(u' ').toStdString();
        EXPECT_FALSE(names().contains("INfout5.WAV"));
        kelvaro.must(QStringLiteral("click JText1"));
        ASSERT_TRUE(kelvaro.waitFor([&] { return names().count("INzegwat.WAV") == 2; }))
            << "the click started the loop again";
        // Busy while it answers, then listening again.
        ASSERT_TRUE(kelvaro.waitFor([&] {
            const QJsonObject box = kelvaro.widget(QStringLiteral("JText1"));
            return box.value("bg").toString() == "#202020" && box.value("fg").toString() == "#ffff00";
        })) << "listening colours";
    }

    // The prompt file names the settings program played, in order.
    QStringList names()
    {
        QStringList out;
        for (const QString& path : kelvaro.prompts())
            out << path.section(u'\\', -1);
        return out;
    }

    // Waits for the settings program to end, reading its journal meanwhile;
    // the record file then.
    QByteArray endedRecord()
    {
        QElapsedTimer waited;
        waited.start();
        int code = -1;
        while (code < 0 && waited.elapsed() < ScenarioMs) {
            heard_ = names();
            code = kelvaro.waitForExit(50);
        }
        EXPECT_EQ(code, 0) << heard_.join(u' ').toStdString();
        return installation.read(driver::Installation::recordFile());
    }

    // Does heard hold wanted as an ordered subsequence?
    static bool inOrder(const QStringList& heard, const QStringList& wanted)
    {
        qsizetype at = 0;
        for (const QString& name : wanted) {
            at = heard.indexOf(name, at);
            if (at < 0)
                return false;
            ++at;
        }
        return true;
    }

    QStringList heard_; // the prompts until the settings program ended
    driver::Installation installation;
    DictationProcess dictation;
    driver::Program kelvaro;
};

} // namespace

TEST_F(FreeSpeechProgram, TypedPhrasesWalkTheDialogueStoreTheValuesAndStopSaves)
{
    startBoth();
    for (const char* phrase : {"Algemeen", "nee", "ja", "poorten", "ja", "ja", "ja", "nee", "stop"})
        dictation.say(QString::fromLatin1(phrase));
    const QByteArray record = endedRecord();

    EXPECT_EQ(record.mid(9, 1), "3") << "nee at step 100: mph became kts";
    EXPECT_EQ(record.mid(39, 1), "2") << "nee at step 203: COM1 became COM2";
    EXPECT_EQ(record.mid(19, 1), "0") << "ja only moved on";
    const QStringList heard = heard_;
    EXPECT_TRUE(inOrder(heard, {"INzegwat.WAV", "INsnel2.WAV",             // the General summary
                                "INsnel3.WAV", "INok1.WAV",                // nee
                                "INslot1.WAV", "INok1.WAV",                // ja
                                "INpoort.WAV", "IN4800.WAV",               // the Ports summary
                                "INparit1.WAV", "INok1.WAV",               // ja at 200
                                "INbits1.WAV", "INok1.WAV",                // ja at 201
                                "INcompo.WAV", "INCOM-1.WAV", "INok1.WAV", // ja at 202
                                "INcompo.WAV", "INCOM-2.WAV", "INok1.WAV", // nee at 203
                                "INeinde0.WAV"}))
        << heard.join(u' ').toStdString();
    EXPECT_FALSE(heard.filter(QStringLiteral("INfout")).size()) << "every phrase was understood";
    dictation.readAll();
    EXPECT_TRUE(dictation.lines.contains("typed Algemeen")) << dictation.lines.join(u'|').toStdString();
    EXPECT_TRUE(dictation.lines.contains("state FreeSpeech - Dicteermodus"));
}

TEST_F(FreeSpeechProgram, DutchSpeechFromWaveFilesDrivesTheSettingsProgram)
{
    const QString espeak = QStandardPaths::findExecutable(QStringLiteral("espeak-ng"));
    if (espeak.isEmpty())
        GTEST_SKIP() << "espeak-ng is not installed: no Dutch speech to recognise";
    QTemporaryDir recordings;
    // The commands spoken as the installer speaks the prompts: espeak-ng's
    // Dutch voice, here at 140 words a minute.
    const QStringList spoken{"poorten", "ja", "ja", "ja", "nee", "stop"};
    QStringList files;
    for (qsizetype i = 0; i < spoken.size(); ++i) {
        const QString path =
            recordings.filePath(QStringLiteral("%1-%2.wav").arg(i + 1, 2, 10, QChar(u'0')).arg(spoken[i]));
        ASSERT_EQ(QProcess::execute(espeak, {"-v", "nl", "-s", "140", "-w", path, spoken[i]}), 0);
        files << path;
    }
    QProcess check;
    check.start(FreeSpeech, QStringList{"--recognise"} + files.mid(0, 1));
    ASSERT_TRUE(check.waitForFinished(60000));
    if (check.exitCode() != 0)
        GTEST_SKIP() << "no speech recognition in this build or on this machine: "
                     << check.readAllStandardError().trimmed().toStdString();

    const QString heard = installation.hostPath(QStringLiteral("heard"));
    ASSERT_TRUE(QDir().mkpath(heard));
    startBoth({"--wav", heard});
    // Each file appears in the watched folder whole, as a finished recording.
    for (const QString& file : files)
        ASSERT_TRUE(QFile::rename(file, heard + u'/' + QFileInfo(file).fileName()));
    const QByteArray record = endedRecord();

    EXPECT_EQ(record.mid(39, 1), "2") << "nee at step 203: COM1 became COM2";
    EXPECT_TRUE(inOrder(heard_, {"INpoort.WAV", "IN4800.WAV", "INparit1.WAV", "INok1.WAV", "INbits1.WAV",
                                 "INok1.WAV", "INcompo.WAV", "INCOM-1.WAV", "INok1.WAV", "INcompo.WAV",
                                 "INCOM-2.WAV", "INok1.WAV", "INeinde0.WAV"}))
        << heard_.join(u' ').toStdString();
    dictation.readAll();
    for (const char* phrase : {"typed poorten", "typed ja", "typed nee", "typed stop"})
        EXPECT_TRUE(dictation.lines.contains(phrase))
            << phrase << ": " << dictation.lines.join(u'|').toStdString();
}

TEST_F(FreeSpeechProgram, AFloodOfPhrasesWhileTheMicrophoneIsOffIsCutToTheNewestAndToldOnce)
{
    ASSERT_TRUE(dictation.start(installation, {}));
    QStringList flood;
    for (int k = 0; k < 100000; ++k)
        flood << QStringLiteral("zin %1").arg(k);
    dictation.say(flood.join(u'\n'));
    dictation.say(QStringLiteral("laatste"));
    const QString told =
        QStringLiteral("note more than %1 phrases and files wait to be heard: the oldest are dropped")
            .arg(freespeech::PendingSpeech::Capacity);
    ASSERT_TRUE(dictation.waitForLine(told));
    // A while more, so a second notice would have come.
    dictation.waitForLine(QStringLiteral("never said"), 1000);
    EXPECT_EQ(dictation.lines.count(told), 1) << "the dropping is told once";
}
