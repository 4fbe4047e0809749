/*
 * Joins the clips in order in a buffer reserved at full size, then adds the wave header; no clips
 * give a bare 44-byte header.
 */
#include "navigator/voice/SentenceFile.h"

#include "navigator/voice/PromptWave.h"

namespace voice {

QByteArray sentenceFile(std::span<const QByteArray> clips)
{
    qsizetype soundBytes = 0;
    for (const auto& clip : clips)
        soundBytes += clip.size();
    QByteArray sound;
    sound.reserve(soundBytes);
    for (const auto& clip : clips)
        sound.append(clip);
    return promptWaveFile(sound);
}

} // namespace voice
