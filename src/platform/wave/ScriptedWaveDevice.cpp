/*
 * Moves only a file name and a playing flag, without any timer or sound; a running play ends
 * through stop(), which clears the flag before it emits done.
 */
#include "platform/wave/ScriptedWaveDevice.h"

namespace platform {

void ScriptedWaveDevice::stop(int code)
{
    playing_ = false;
    emit done(code);
}

void ScriptedWaveDevice::close()
{
    log_.append(QStringLiteral("close"));
    file_.clear();
    if (playing_)
        stop(Aborted);
}

bool ScriptedWaveDevice::open(const QString& dosPath)
{
    log_.append(QStringLiteral("open ") + dosPath);
    file_.clear();
    if (playing_)
        stop(Aborted);
    if (failing_.contains(dosPath, Qt::CaseInsensitive))
        return false;
    file_ = dosPath;
    return true;
}

void ScriptedWaveDevice::play()
{
    log_.append(QStringLiteral("play"));
    if (file_.isEmpty())
        return;
    if (playing_) {
        stop(Superseded);
        // A slot run by done(Superseded) may have closed the device or failed to open another
        // file, so the file name is checked again before the new play begins.
        if (file_.isEmpty())
            return;
    }
    playing_ = true;
}

bool ScriptedWaveDevice::finish(int code)
{
    if (!playing_)
        return false;
    stop(code);
    return true;
}

void ScriptedWaveDevice::failOpen(const QString& dosPath)
{
    failing_.append(dosPath);
}

} // namespace platform
