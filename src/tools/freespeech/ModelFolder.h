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

} // namespace freespeech
