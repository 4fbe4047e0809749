#pragma once
// The sentence file "Algem1.WAV": the prompt clips of one spoken sentence
// joined without gaps, in the prompt files' own format (PromptWave.h), so
// the file is exactly 44 + N bytes, N the total of the clips, and its
// header says 36 + N and N.

#include <QByteArray>
#include <QString>
#include <span>

namespace voice {

inline const QString SentenceFileName = QStringLiteral("Algem1.WAV");

// The whole sentence file for the clips in sentence order; empty clips add
// nothing.
QByteArray sentenceFile(std::span<const QByteArray> clips);

} // namespace voice
