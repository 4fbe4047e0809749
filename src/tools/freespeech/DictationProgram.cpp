/*
 * Feeds typed phrases, WAV files and microphone sound to one end, text typed into the active
 * program. Phrases and files wait in a queue that a single-shot timer empties one item at a time,
 * while microphone utterances go straight to recognition. Mode and microphone changes pass through
 * stateChanged, which brings the window, the announced caption, capture and the timer in line with
 * the state. start has to succeed first, because it creates the window that the later steps write
 * to.
 */
#include "tools/freespeech/DictationProgram.h"

#include "tools/freespeech/CommandGrammar.h"
#include "tools/freespeech/FreeSpeechWindow.h"
#include "tools/freespeech/MicrophoneInput.h"

#include "platform/keys/KeySender.h"
#include "platform/windows/WindowDirectory.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>

#include <cstdio>

namespace freespeech {

namespace {

// A file modified this recently may still be being written: it is heard a
// little later, at most WriteRetries times.
constexpr int StillWritingMs = 300;
constexpr int WriteRetries = 20;

void say(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    // Piped output is buffered in blocks, so without the flush a reading program would get the
    // lines late.
    std::fflush(stdout);
}

QString confidenceText(double confidence)
{
    return QString::number(confidence, 'f', 2);
}

// Filters only the names found in a watched folder; a file given directly as the WAV path is taken
// whatever its name.
bool isWaveName(const QString& name)
{
    return name.endsWith(QStringLiteral(".wav"), Qt::CaseInsensitive);
}

} // namespace

DictationProgram::DictationProgram(platform::WindowDirectory& windows, const QString& prefix, Options options,
                                   QObject* parent)
    : QObject(parent), windows_(windows), prefix_(prefix), options_(std::move(options))
{
    hearTimer_.setSingleShot(true);
    connect(&hearTimer_, &QTimer::timeout, this, &DictationProgram::hearNext);
}

// The window has no parent, so it is deleted here, after the directory has let go of it. It is
// still null when start was not called or returned false.
DictationProgram::~DictationProgram()
{
    if (window_)
        windows_.withdraw(window_);
    delete window_;
}

bool DictationProgram::start(QString* error)
{
    if (!options_.wavPath.isEmpty()) {
        const QFileInfo path(options_.wavPath);
        if (path.isDir()) {
            watcher_ = new QFileSystemWatcher(this);
            watcher_->addPath(path.absoluteFilePath());
            connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &DictationProgram::scanFolder);
            // Only files that appear from now on are heard.
            for (const QString& name : QDir(path.absoluteFilePath()).entryList(QDir::Files))
                seenFiles_.insert(name);
        } else if (path.isFile()) {
            wait({SpeechItem::Kind::WaveFile, path.absoluteFilePath()});
        } else {
            *error = QStringLiteral("no WAV file or folder %1").arg(options_.wavPath);
            return false;
        }
    }
    // Claimed before the window exists, so a second instance ends without showing or announcing
    // one.
    hotKeys_ = std::make_unique<platform::HotKeyListener>(prefix_);
    if (!hotKeys_->isListening()) {
        *error =
            QStringLiteral("cannot catch the hot keys: another dictation program runs for this installation");
        return false;
    }
    connect(hotKeys_.get(), &platform::HotKeyListener::keysReceived, this, &DictationProgram::applyKeys);

    window_ = new FreeSpeechWindow(options_.threshold);
    connect(window_, &FreeSpeechWindow::phraseEntered, this, &DictationProgram::addPhrase);
    connect(window_, &FreeSpeechWindow::microphoneClicked, this, [this] {
        state_.toggleMicrophone();
        stateChanged();
    });
    connect(window_, &FreeSpeechWindow::dictationClicked, this, [this] {
        state_.setMode(DictationState::Mode::Dictation);
        stateChanged();
    });
    // Read again for each sound, so a new threshold counts from the next one on.
    connect(window_, &FreeSpeechWindow::thresholdChanged, this,
            [this](double threshold) { options_.threshold = threshold; });
    if (options_.microphone) {
        microphone_ = new MicrophoneInput(this);
        connect(microphone_, &MicrophoneInput::utterance, this,
                [this](const Samples& sound) { hearSound(sound); });
    }
    // The window is still hidden, so this fills it in without announcing it; the announcement
    // follows once it is shown. It also schedules a WAV file queued above, if the state already
    // types.
    stateChanged();
    window_->show();
    windows_.announce(window_, state_.caption());
    return true;
}

void DictationProgram::addPhrase(const QString& phrase)
{
    const QString text = phrase.trimmed();
    if (text.isEmpty())
        return;
    wait({SpeechItem::Kind::Phrase, text});
    scheduleHearing();
}

void DictationProgram::wait(SpeechItem item)
{
    if (pending_.add(std::move(item)) && !droppingTold_) {
        droppingTold_ = true;
        note(QStringLiteral("more than %1 phrases and files wait to be heard: the oldest are dropped")
                 .arg(PendingSpeech::Capacity));
    }
}

void DictationProgram::applyKeys(const QString& keys)
{
    if (state_.applyKeys(keys))
        stateChanged();
}

void DictationProgram::stateChanged()
{
    const QString caption = state_.caption();
    QString text = state_.mode() == DictationState::Mode::Dictation ? QStringLiteral("dicteren")
                                                                    : QStringLiteral("opdrachten");
    text += state_.microphoneOn() ? QStringLiteral(", microfoon aan") : QStringLiteral(", microfoon uit");
    window_->showState(caption, text);
    // A mode change while the microphone is on comes through here too, so start can be called
    // during capture. After one failed start, capture is not tried again in this run.
    if (window_->isVisible())
        windows_.announce(window_, caption);
    say(QStringLiteral("state ") + caption);

    if (microphone_ && !microphoneFailed_) {
        if (state_.microphoneOn()) {
            QString error;
            if (!microphone_->start(&error)) {
                microphoneFailed_ = true;
                note(error + QStringLiteral("; typed phrases and WAV files still work"));
            }
        } else {
            microphone_->stop();
        }
    }
    // A new moment of listening: the next item waits its pause again.
    hearTimer_.stop();
    scheduleHearing();
}

// Leaves a running timer alone, so items that arrive during the pause do not push it back. While
// the state does not type, items stay queued until a state change calls this again.
void DictationProgram::scheduleHearing()
{
    if (state_.types() && !pending_.empty() && !hearTimer_.isActive())
        hearTimer_.start(PendingSpeech::HearDelayMs);
}

void DictationProgram::hearNext()
{
    if (!state_.types() || pending_.empty())
        return;
    SpeechItem item = pending_.take();
    // Told again when the queue fills up once more after it emptied.
    if (pending_.empty())
        droppingTold_ = false;
    if (item.kind == SpeechItem::Kind::Phrase) {
        window_->showHeard(item.text, QStringLiteral("getypt"));
        say(QStringLiteral("heard ") + item.text);
        typePhrase(item.text);
    } else {
        hearFile(std::move(item));
    }
    // Has no effect when hearFile has just set the timer for a retry.
    scheduleHearing();
}

void DictationProgram::hearFile(SpeechItem item)
{
    const QFileInfo info(item.text);
    // A modification time in the future gives a negative age and also counts as recent, so the
    // attempt limit is what ends the waiting. The item whose count reaches 20 is read as it
    // stands. A file that has vanished skips the wait and ends in the note below.
    if (info.exists() && info.lastModified().msecsTo(QDateTime::currentDateTime()) < StillWritingMs &&
        ++item.attempts < WriteRetries) {
        pending_.retry(std::move(item));
        hearTimer_.start(StillWritingMs);
        return;
    }
    QString error;
    auto sound = readWave(item.text, &error);
    if (!sound) {
        note(QStringLiteral("%1: %2").arg(item.text, error));
        return;
    }
    hearSound(std::move(*sound));
}

// The models load at the first sound, so typed phrases work without them. A failure is remembered
// with its reason: later sounds report it again without another attempt to load.
bool DictationProgram::ensureRecogniser()
{
    if (!recogniserTried_) {
        recogniserTried_ = true;
        recogniser_ = SphinxRecogniser::create(grammarPhrases(), &recogniserError_, options_.modelFolder);
    }
    return recogniser_ != nullptr;
}

// Files come here only while the state types, but microphone sound also arrives in command mode;
// it is then shown and logged without being typed.
void DictationProgram::hearSound(Samples sound)
{
    if (!ensureRecogniser()) {
        note(QStringLiteral("no speech recognition: ") + recogniserError_);
        return;
    }
    const Recognition r = recogniser_->recognise(std::move(sound), options_.threshold);
    const QString confidence = confidenceText(r.confidence);
    if (!r.accepted) {
        window_->showHeard(r.phrase.isEmpty() ? QStringLiteral("(niets)")
                                              : QStringLiteral("(") + r.phrase + u')',
                           confidence + QStringLiteral(" verworpen"));
        say(QStringLiteral("rejected %1 %2").arg(r.phrase, confidence));
        return;
    }
    window_->showHeard(r.phrase, confidence);
    say(QStringLiteral("heard %1 %2").arg(r.phrase, confidence));
    // Speech heard in command mode is for this program, not typed.
    if (state_.types())
        typePhrase(r.phrase);
}

void DictationProgram::typePhrase(const QString& phrase)
{
    // Looked up at the moment of typing, so the phrase goes to the program active now, not the one
    // active when it was spoken or queued. A phrase that finds no target is not kept for later.
    const QString target = windows_.activeWindow();
    if (target.isEmpty() || !windows_.typeInto(target, phrase)) {
        note(QStringLiteral("no program to type into"));
        return;
    }
    say(QStringLiteral("typed ") + phrase);
}

void DictationProgram::scanFolder()
{
    const QString folder = watcher_->directories().value(0);
    QStringList fresh;
    for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name))
        if (!seenFiles_.contains(name)) {
            // Marked before the name is tested, so each name is considered once per run: a WAV
            // file overwritten under its old name is not heard again, but x.tmp renamed to x.wav
            // is.
            seenFiles_.insert(name);
            if (isWaveName(name))
                fresh << name;
        }
    for (const QString& name : fresh)
        wait({SpeechItem::Kind::WaveFile, folder + u'/' + name});
    scheduleHearing();
}

void DictationProgram::note(const QString& text)
{
    window_->showNote(text);
    say(QStringLiteral("note ") + text);
}

} // namespace freespeech
