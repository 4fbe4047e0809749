/*
 * Turns WAV bytes into 16-bit mono samples at the recogniser's rate, and lays noise over such
 * samples. readWave limits the file's size and passes its bytes to decodeWave, which limits the
 * duration, averages the channels into floats on the 16-bit scale and sends them through resample.
 * Rounding to integers waits until after that, so no precision is lost in between. Nothing is kept
 * between calls; error must point to a string, as failures are written straight through it.
 */
#include "tools/freespeech/SpeechAudio.h"

#include "platform/files/RegularFile.h"
#include "platform/wave/WaveFile.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <random>
#include <numbers>

namespace freespeech {

namespace {

// Half the length of the interpolation window, in input samples.
constexpr int SincHalfWidth = 16;
// The cut-off as a share of the lower Nyquist frequency.
constexpr double CutOff = 0.9;
constexpr double Pi = std::numbers::pi;
// The longest utterance a file may hold, in seconds: a command is short, and
// a long file would only cost memory and time.
constexpr int LongestSeconds = 30;
// The largest file read: 30 s of 48 kHz stereo 32-bit and a header.
constexpr qint64 LargestWaveBytes = 12 * 1024 * 1024;

// Rounding comes before the limit, so 32767.6 becomes 32768 and then 32767 instead of wrapping
// round. The bounds are long because std::clamp wants one type and lround returns long.
std::int16_t clamped(double value)
{
    return std::int16_t(std::clamp(std::lround(value), -32768L, 32767L));
}

} // namespace

std::vector<float> resample(const std::vector<float>& sound, int rate, int toRate)
{
    if (rate == toRate || sound.empty())
        return sound;
    const double step = double(rate) / toRate;
    // Going down, the cut-off and the window follow the lower rate: 48000 to 16000 gives step 3,
    // cutoff 0.3 and a half width of 53.3 input samples. Going up from 8000 gives 0.5, 0.9 and
    // 17.8.
    const double cutoff = CutOff * std::min(1.0, double(toRate) / rate); // cycles per input sample * 2
    const auto outCount = std::size_t(double(sound.size()) / step);
    std::vector<float> out(outCount);
    const double halfWidth = SincHalfWidth / std::min(1.0, cutoff);
    for (std::size_t i = 0; i < outCount; ++i) {
        const double centre = double(i) * step;
        const auto first = std::max<long>(0, long(std::ceil(centre - halfWidth)));
        const auto last = std::min<long>(long(sound.size()) - 1, long(std::floor(centre + halfWidth)));
        double sum = 0;
        for (long k = first; k <= last; ++k) {
            const double x = double(k) - centre;
            // The centre sample would divide zero by zero; the limit of the sinc there is 1.
            const double sinc = x == 0 ? 1.0 : std::sin(Pi * cutoff * x) / (Pi * cutoff * x);
            const double window = 0.5 + 0.5 * std::cos(Pi * x / halfWidth); // Hann
            sum += sound[std::size_t(k)] * cutoff * sinc * window;
        }
        out[i] = float(sum);
    }
    return out;
}

std::optional<Samples> decodeWave(const QByteArray& bytes, QString* error)
{
    const auto wave = platform::parseWaveFile(bytes, error);
    if (!wave)
        return std::nullopt;
    const int width = wave->bitsPerSample / 8;
    const qint64 frames = wave->dataBytes / wave->blockAlign();
    // The byte limit in readWave does not bound the duration: 12 MB of 8-bit mono at 8000 Hz lasts
    // about 26 minutes.
    if (frames > qint64(wave->sampleRate) * LongestSeconds) {
        *error = QStringLiteral("longer than %1 seconds").arg(LongestSeconds);
        return std::nullopt;
    }
    std::vector<float> mono(static_cast<std::size_t>(frames));
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData() + wave->dataOffset);
    for (qint64 f = 0; f < frames; ++f) {
        double sum = 0;
        for (int c = 0; c < wave->channels; ++c) {
            const uchar* s = data + f * wave->blockAlign() + c * width;
            switch (width) {
            case 1:
                // Unsigned with silence at 128, so 0 becomes -32768 and 255 becomes 32512.
                sum += (int(*s) - 128) * 256.0;
                break;
            case 2:
                sum += qFromLittleEndian<qint16>(s);
                break;
            default:
                sum += qFromLittleEndian<qint32>(s) / 65536.0;
                break;
            }
        }
        mono[std::size_t(f)] = float(sum / wave->channels);
    }
    const std::vector<float> sound = resample(mono, wave->sampleRate, RecogniserRate);
    Samples out(sound.size());
    std::transform(sound.begin(), sound.end(), out.begin(), [](float v) { return clamped(v); });
    return out;
}

std::optional<Samples> readWave(const QString& path, QString* error)
{
    QFile file(path);
    if (!platform::openRegularFile(file, error))
        return std::nullopt;
    if (file.size() > LargestWaveBytes) {
        *error = QStringLiteral("too long for one utterance");
        return std::nullopt;
    }
    return decodeWave(file.readAll(), error);
}

void addNoise(Samples& sound, double dbfs, std::uint32_t seed)
{
    std::mt19937 generator(seed);
    // With a mean of zero the deviation equals the RMS: -60 dB gives 32768 * 0.001, about 33
    // steps.
    std::normal_distribution<double> noise(0.0, 32768.0 * std::pow(10.0, dbfs / 20.0));
    for (auto& sample : sound)
        sample = clamped(sample + noise(generator));
}

} // namespace freespeech
