#pragma once
// The sentence file "Algem1.WAV": the prompt clips of one spoken sentence
// joined without gaps behind a plain 44-byte RIFF WAVE header for PCM mono
// 8 bit at 11025 samples a second. The file is exactly 44 + N bytes, N the
// total of the clips; the header says 36 + N and N.

#include <QByteArray>
#include <QString>
#include <span>

namespace voice {

inline const QString SentenceFileName = QStringLiteral("Algem1.WAV");
inline constexpr int WaveHeaderLength = 44;
inline constexpr int PromptSampleRate = 11025; // samples (= bytes) a second

// The whole sentence file for the clips in sentence order; empty clips add
// nothing.
QByteArray sentenceFile(std::span<const QByteArray> clips);

} // namespace voice
