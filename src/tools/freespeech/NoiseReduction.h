#pragma once
// Takes steady background noise (a fan, a car's engine, hiss) out of an
// utterance before it is decoded: the acoustic model was trained on quiet
// speech, and noise some 20 dB below the speech already makes it miss the
// quiet consonants (s, t, p, h). The noise's spectrum is estimated from the
// utterance's quietest frames (an utterance always keeps some silence around
// its speech), and each frame's spectrum is scaled by a Wiener gain whose
// speech-to-noise ratio follows the frames before it (the decision-directed
// estimate), which leaves little of the warbling "musical noise" of plain
// spectral subtraction. Sound without noise (digital silence around the
// speech) comes back unchanged. Pure: samples in, samples out.

#include "tools/freespeech/SpeechAudio.h"

namespace freespeech {

// The analysis frame: 32 ms at the recogniser's rate, half of it overlapping.
inline constexpr int NoiseFrameSamples = 512;

// The sound with its steady noise reduced (same length).
Samples reduceNoise(const Samples& sound);

} // namespace freespeech
