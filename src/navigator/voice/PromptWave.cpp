#include "navigator/voice/PromptWave.h"

#include <QtEndian>

namespace voice {

namespace {

void put32(QByteArray& out, quint32 value)
{
    char b[4];
    qToLittleEndian(value, b);
    out.append(b, 4);
}

void put16(QByteArray& out, quint16 value)
{
    char b[2];
    qToLittleEndian(value, b);
    out.append(b, 2);
}

} // namespace

QByteArray promptWaveFile(const QByteArray& sound)
{
    const auto n = quint32(sound.size());
    QByteArray out;
    out.reserve(PromptHeaderSize + sound.size());
    out += "RIFF";
    put32(out, 36 + n);
    out += "WAVE";
    out += "fmt ";
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // one channel
    put32(out, PromptSampleRate);
    put32(out, PromptSampleRate); // bytes a second: one byte a sample
    put16(out, 1);                // block align
    put16(out, 8);                // bits a sample
    out += "data";
    put32(out, n);
    out += sound;
    return out;
}

} // namespace voice
