#include "navigator/voice/WavePlayer.h"

#include "navigator/voice/PromptClip.h"
#include "navigator/voice/PromptWave.h"
#include "navigator/voice/SentenceFile.h"
#include "platform/EventPump.h"
#include "platform/automation/Journal.h"
#include "platform/files/DosFileSystem.h"
#include "platform/wave/WaveDevice.h"
#include "settings/SettingsRecord.h"

#include <QDeadlineTimer>
#include <QFileInfo>

namespace voice {

namespace {

const QString WaveExtension = QStringLiteral(".WAV");

bool sameFile(const QString& host, qint64 size, const QDateTime& modified)
{
    const QFileInfo file(host);
    return file.isFile() && file.size() == size && file.lastModified() == modified;
}

} // namespace

WavePlayer::WavePlayer(platform::WaveDevice& device, const platform::DosFileSystem& files,
                       platform::Journal& journal, const settings::SettingsValues& settings, QObject* parent)
    : QObject(parent), device_(device), files_(files), journal_(journal), settings_(settings)
{
    connect(&device_, &platform::WaveDevice::done, this, &WavePlayer::onPromptDone);
}

void WavePlayer::startPrompt(const QString& path)
{
    if (settings_.soundOff())
        return;
    // Closed before PromptDone goes to 0: the notice of the play that the
    // close cuts off belongs to that play, not to the one starting now.
    device_.close();
    promptDone_ = 0;
    if (device_.open(path))
        device_.play();
}

void WavePlayer::waitPrompt(long long passLimit)
{
    const QDeadlineTimer deadline(platform::passLimitToMs(passLimit));
    while (promptDone_ != 1 && !deadline.hasExpired())
        platform::waitForEvents(int(deadline.remainingTime()));
    promptDone_ = 1;
    device_.close();
}

void WavePlayer::playPrompt(const QString& name)
{
    if (settings_.soundOff())
        return;
    startPrompt(soundDirectory_ + name);
    if (settings_.soundOn())
        waitPrompt(PromptPassLimit);
}

QByteArray WavePlayer::readClip(const QString& name) const
{
    // A report names some twenty clips: read from disk each time they would
    // cost the fix that speaks a file lookup, an open and a read apiece.
    // Nor is the name looked up again while the file it led to last time
    // is as it was read: the kernel tells of a change, or else the file's
    // size and time do.
    const QString path = soundDirectory_ + name + WaveExtension;
    if (const auto kept = keptClips_.constFind(path); kept != keptClips_.cend()) {
        if (kept->watched ? changes_.unchanged(kept->host) : sameFile(kept->host, kept->size, kept->modified))
            return kept->clip;
        // Another spelling of the name may have led to the same file: its
        // clip is as old, and the file's watch starts afresh below.
        const QString changed = kept->host;
        keptClips_.removeIf([&changed](const auto& entry) { return entry.value().host == changed; });
    }
    const auto host = files_.toHost(path);
    if (!host)
        return {};
    const QFileInfo file(*host);
    if (!file.isFile())
        return {};
    // Watched before it is read: a change while it is read shows next time.
    const bool watched = changes_.watch(*host);
    const auto length = files_.fileSize(path);
    const auto bytes = length ? files_.read(path, ClipReadLimit) : std::nullopt;
    if (!bytes)
        return {};
    QByteArray clip = promptClip(*bytes, *length);
    keptClips_.insert(path, {*host, watched, file.size(), file.lastModified(), clip});
    return clip;
}

void WavePlayer::loadWordClips()
{
    if (!settings_.soundOn())
        return;
    reloadUnitWordClip();
    wordClips_.course = readClip(CourseWord);
    wordClips_.degrees = readClip(DegreesWord);
    wordClips_.position = readClip(PositionWord);
    wordClips_.comma = readClip(CommaWord);
}

void WavePlayer::reloadUnitWordClip()
{
    const QString word = settings::speedUnitWord(settings_.speedUnit());
    wordClips_.unit = word.isEmpty() ? QByteArray() : readClip(word);
}

bool WavePlayer::playSentence(std::span<const QByteArray> clips)
{
    if (settings_.soundOff())
        return false;
    const QByteArray file = sentenceFile(clips);
    // The previous sentence may still hold the file open.
    device_.close();
    promptDone_ = 0;
    const QString path = soundDirectory_ + SentenceFileName;
    if (!files_.replaceScratch(path, file))
        return false;
    journal_.record(
        QStringLiteral("sentence"),
        {{QStringLiteral("path"), path}, {QStringLiteral("bytes"), qint64(file.size() - PromptHeaderSize)}});
    if (device_.openWritten(path, file))
        device_.play();
    return true;
}

} // namespace voice
