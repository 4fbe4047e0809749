/*
 * Builds a whole mono 8-bit PCM wave file in memory, appending the header fields in their fixed
 * order and then the sound.
 */
#include "navigator/voice/PromptWave.h"

#include "text/LittleEndian.h"

namespace voice {

QByteArray promptWaveFile(const QByteArray& sound)
{
    const auto n = quint32(sound.size());
    QByteArray out;
    out.reserve(PromptHeaderSize + sound.size());
    out += "RIFF";
    // The RIFF size leaves out the tag and this field itself, 8 of the 44 header bytes: 1000 sound
    // bytes give 1036 here and 1000 below.
    text::appendLittleEndian<quint32>(out, 36 + n);
    out += "WAVE";
    out += "fmt ";
    text::appendLittleEndian<quint32>(out, 16);
    text::appendLittleEndian<quint16>(out, 1); // PCM
    text::appendLittleEndian<quint16>(out, 1); // one channel
    text::appendLittleEndian<quint32>(out, PromptSampleRate);
    text::appendLittleEndian<quint32>(out, PromptSampleRate); // bytes a second: one byte a sample
    text::appendLittleEndian<quint16>(out, 1);                // block align
    text::appendLittleEndian<quint16>(out, 8);                // bits a sample
    out += "data";
    text::appendLittleEndian<quint32>(out, n);
    out += sound;
    return out;
}

} // namespace voice
