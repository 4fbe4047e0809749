#include "navigator/voice/SentenceFile.h"

#include <QtEndian>

namespace voice {

namespace {

void putU32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void putU16(QByteArray& out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

} // namespace

QByteArray sentenceFile(std::span<const QByteArray> clips)
{
    qsizetype soundBytes = 0;
    for (const auto& clip : clips)
        soundBytes += clip.size();

    QByteArray out;
    out.reserve(WaveHeaderLength + soundBytes);
    out.append("RIFF", 4);
    putU32(out, quint32(36 + soundBytes));
    out.append("WAVE", 4);
    out.append("fmt ", 4);
    putU32(out, 16);               // length of the format block
    putU16(out, 1);                // PCM
    putU16(out, 1);                // one channel
    putU32(out, PromptSampleRate); // samples a second
    putU32(out, PromptSampleRate); // bytes a second: one byte a sample
    putU16(out, 1);                // block align
    putU16(out, 8);                // bits a sample
    out.append("data", 4);
    putU32(out, quint32(soundBytes));
    for (const auto& clip : clips)
        out.append(clip);
    return out;
}

} // namespace voice
