/*
 * Holds one parsed WAV file and runs its playback as a small state machine, leaving the actual
 * output to the subclass. Both ways of opening close the device first and end in take, which fills
 * the state only when the bytes parse. Each play that ends is reported through done, after
 * playing_ has been cleared.
 */
#include "platform/wave/FileWaveDevice.h"

#include "platform/Platform.h"

namespace platform {

namespace {

void journal(const QString& type, QJsonObject fields = {})
{
    if (hasPlatform())
        platform().journal.record(type, std::move(fields));
}

} // namespace

FileWaveDevice::FileWaveDevice(QObject* parent) : WaveDevice(parent)
{
    playTime_.setSingleShot(true);
    playTime_.setTimerType(Qt::PreciseTimer);
    connect(&playTime_, &QTimer::timeout, this, [this] { outputEnded(Successful); });
}

FileWaveDevice::~FileWaveDevice() = default;

bool FileWaveDevice::open(const QString& dosPath)
{
    close();
    if (!hasPlatform() || !platform().files)
        return false;
    const DosFileSystem& files = *platform().files;
    const auto size = files.fileSize(dosPath);
    if (!size || *size > MaxFileBytes)
        return false;
    // The limit is passed again because the file may have changed since its size was asked.
    const auto bytes = files.read(dosPath, MaxFileBytes);
    return bytes && take(dosPath, *bytes);
}

bool FileWaveDevice::openWritten(const QString& dosPath, const QByteArray& bytes)
{
    close();
    return bytes.size() <= MaxFileBytes && take(dosPath, bytes);
}

bool FileWaveDevice::take(const QString& dosPath, const QByteArray& bytes)
{
    const auto wave = parseWaveFile(bytes);
    if (!wave)
        return false;
    path_ = dosPath;
    wave_ = wave;
    sound_ = bytes.mid(wave->dataOffset, wave->dataBytes);
    return true;
}

void FileWaveDevice::play()
{
    if (!wave_)
        return;
    if (playing_) {
        stopOutput();
        playing_ = false;
        emit done(Superseded);
        // Whoever heard that may have closed the device.
        if (!wave_)
            return;
    }
    journal(QStringLiteral("prompt"), {{QStringLiteral("path"), path_}});
    // Set before the output starts, because outputEnded ignores reports while playing_ is false.
    playing_ = true;
    startOutput();
}

void FileWaveDevice::close()
{
    if (!wave_)
        return;
    const bool wasPlaying = playing_;
    if (playing_) {
        stopOutput();
        playing_ = false;
    }
    wave_.reset();
    sound_.clear();
    path_.clear();
    journal(QStringLiteral("device-close"));
    // Emitted last, when the file is already gone, so a listener finds the device closed and may
    // open another.
    if (wasPlaying)
        emit done(Aborted);
}

void FileWaveDevice::outputEnded(int code)
{
    // Drops a late report, such as one arriving after close.
    if (!playing_)
        return;
    stopOutput();
    playing_ = false;
    emit done(code);
}

void FileWaveDevice::startTimedCompletion()
{
    // The timer takes an int of milliseconds, so longer play times are capped at its maximum.
    playTime_.start(int(std::min<qint64>(wave_->playTimeMs(), std::numeric_limits<int>::max())));
}

void FileWaveDevice::stopTimedCompletion()
{
    playTime_.stop();
}

} // namespace platform
