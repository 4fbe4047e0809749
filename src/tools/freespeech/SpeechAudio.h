#pragma once
// Sound as the recogniser takes it: 16-bit samples, mono, 16000 a second,
// with a floor of quiet white noise. The acoustic model never heard exact
// digital silence; speech padded with it is recognised far worse than the
// same speech over a floor, so every utterance gets one before decoding.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace freespeech {

inline constexpr int RecogniserRate = 16000;
// The noise floor added before decoding, in dB below full scale (RMS).
inline constexpr double NoiseFloorDbfs = -60.0;

using Samples = std::vector<std::int16_t>;

// A PCM WAV file (8-bit unsigned, 16 or 32-bit signed, any rate, one or two
// channels; plain or WAVE_FORMAT_EXTENSIBLE) as recogniser sound: channels
// mixed, resampled. Nothing, with what the file is in error, for bytes that
// are no such file.
std::optional<Samples> decodeWave(const QByteArray& bytes, QString* error);

// The WAV file at a host path, decoded; nothing, with the reason in error,
// when it cannot be read, is too large for one utterance or is no PCM WAV.
std::optional<Samples> readWave(const QString& path, QString* error);

// Sound of rate samples a second at the recogniser's rate (windowed-sinc
// interpolation, cut off below the lower Nyquist frequency).
std::vector<float> resample(const std::vector<float>& sound, int rate, int toRate);

// Adds white noise at dbfs (RMS, relative to full scale) from a fixed
// generator, so the same sound always decodes the same.
void addNoise(Samples& sound, double dbfs, std::uint32_t seed = 1);

} // namespace freespeech
