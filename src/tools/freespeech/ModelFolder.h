#pragma once
// Where the recogniser's models lie.

#include <QString>

namespace freespeech {

// The acoustic model and the phone language model of Debian's
// pocketsphinx-en-us.
inline const QString DebianModelFolder = QStringLiteral("/usr/share/pocketsphinx/model/en-us");
// Beside the program's folder: Debian's model adapted to the Dutch commands
// (scripts/freespeech-model; the build makes it).
inline const QString AdaptedModelPlace = QStringLiteral("../share/trakon/freespeech-model");

// The model folder used unless another is asked for: the adapted model
// where it lies beside the program, else Debian's.
QString defaultModelFolder();
// True for a folder that scripts/freespeech-model made.
bool isAdaptedModel(const QString& modelFolder);

// The recogniser's default rejection threshold with the model in
// modelFolder: each costs command phrases under 10 points of accuracy on
// synthetic Dutch speech, clean and in noise (bench/freespeech_accuracy.py).
// The adapted model fits commands closer, so a stricter threshold rejects
// more of what is no command.
inline constexpr double AdaptedModelThreshold = -27.0;
inline constexpr double DebianModelThreshold = -45.0;
double defaultThreshold(const QString& modelFolder);

} // namespace freespeech
