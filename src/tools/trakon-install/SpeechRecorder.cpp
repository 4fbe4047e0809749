/*
 * Turns texts into 8-bit mono sound, one byte array per text and in the same order. Each text is
 * spoken by espeak-ng, trimmed of silence, spoken again faster while it is too long, and raised to
 * a common peak. The samples are joined into long batches, so that sox starts once per batch and
 * not once per text. Positions noted while joining, scaled to the new sample rate, tell where to
 * cut the output. Synthesizer and callback share a global pointer, so recordSpeech must not run on
 * two threads at once.
 */
#include "SpeechRecorder.h"

#include "navigator/voice/PromptWave.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace install {

namespace {

using Samples = std::vector<std::int16_t>;

constexpr int NormalWordsPerMinute = 175;
constexpr int FastestWordsPerMinute = espeakRATE_MAXIMUM;
// Aim a little below the limit: the conversion may add a sample or two.
constexpr double TargetSeconds = LongestPromptSeconds - 0.05;
constexpr double LeadSeconds = 0.02; // kept before the first sound
constexpr double TailSeconds = 0.04; // kept after the last sound
constexpr int SilenceLevel = 300;    // of 32767: quieter counts as silence
constexpr double PeakLevel = 0.89;   // -1 dB of full scale
constexpr int GapSamples = 2048;     // silence between texts in one sox run
constexpr int ConverterRuns = 2;     // sox runs side by side

// Points to a local vector of speak while espeak_Synth runs, and is null at other times so that it
// never dangles.
Samples* collecting = nullptr;

// Receives the sound in pieces, hence the appending. A null wav marks the end of synthesis and
// carries no samples.
int collect(short* wav, int count, espeak_EVENT*)
{
    if (wav && count > 0 && collecting)
        collecting->insert(collecting->end(), wav, wav + count);
    // Zero tells the library to go on; 1 would stop the synthesis.
    return 0;
}

// The synthesizer library keeps global state: one instance at a time.
class Synthesizer {
public:
    Synthesizer()
    {
        // Synchronous mode makes espeak_Synth return only after the callback has had all the
        // sound. The last flag makes missing voice data yield a negative rate instead of ending
        // the process.
        rate_ = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (rate_ > 0)
            espeak_SetSynthCallback(collect);
    }
    ~Synthesizer()
    {
        if (rate_ > 0)
            espeak_Terminate();
    }
    // A copy's destructor would shut the library down while the other object still uses it.
    Synthesizer(const Synthesizer&) = delete;
    Synthesizer& operator=(const Synthesizer&) = delete;

    int sampleRate() const { return rate_; }

    std::optional<Samples> speak(const QString& voice, const QString& text, int wordsPerMinute)
    {
        if (voice != voice_) {
            if (espeak_SetVoiceByName(voice.toUtf8().constData()) != EE_OK)
                return std::nullopt;
            // Stored only after success, so a refused voice is requested again next time.
            voice_ = voice;
        }
        espeak_SetParameter(espeakRATE, wordsPerMinute, 0);
        Samples samples;
        collecting = &samples;
        const QByteArray utf8 = text.toUtf8();
        const auto result = espeak_Synth(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                                         espeakCHARS_UTF8, nullptr, nullptr);
        collecting = nullptr;
        if (result != EE_OK)
            return std::nullopt;
        return samples;
    }

private:
    int rate_ = 0;
    QString voice_;
};

// Cuts the silence around the speech, keeping a short lead and tail.
Samples trimmed(const Samples& s, int rate)
{
    const auto loud = [](std::int16_t v) { return std::abs(int(v)) > SilenceLevel; };
    const auto first = std::find_if(s.begin(), s.end(), loud);
    if (first == s.end())
        return {};
    // The base of the reverse iterator lies one past the last loud sample, as an end position
    // should.
    const auto last = std::find_if(s.rbegin(), s.rend(), loud).base();
    // Limited to what is there: at 22050 Hz the lead is 441 samples, but speech starting at sample
    // 100 keeps just those 100.
    const auto from = first - std::min<std::ptrdiff_t>(first - s.begin(), std::lround(LeadSeconds * rate));
    const auto to = last + std::min<std::ptrdiff_t>(s.end() - last, std::lround(TailSeconds * rate));
    return Samples(from, to);
}

void normalize(Samples& s)
{
    // Starting at 1 keeps the division below defined for samples that are all zero.
    int peak = 1;
    for (auto v : s)
        peak = std::max(peak, std::abs(int(v)));
    const double gain = PeakLevel * 32767.0 / peak;
    for (auto& v : s)
        v = std::int16_t(std::clamp(std::lround(v * gain), -32768L, 32767L));
}

// Needs a started synthesizer, since it divides by the sample rate, and a non-null error.
std::optional<Samples> speakWithin(Synthesizer& synth, const SpeechText& t, QString* error)
{
    int wpm = NormalWordsPerMinute;
    for (;;) {
        auto raw = synth.speak(t.voice, t.text, wpm);
        if (!raw) {
            *error = QStringLiteral("the synthesizer cannot speak \"%1\" with voice %2").arg(t.text, t.voice);
            return std::nullopt;
        }
        Samples s = trimmed(*raw, synth.sampleRate());
        if (s.empty()) {
            *error = QStringLiteral("the synthesizer gave no sound for \"%1\"").arg(t.text);
            return std::nullopt;
        }
        const double seconds = double(s.size()) / synth.sampleRate();
        if (seconds <= TargetSeconds) {
            normalize(s);
            return s;
        }
        if (wpm >= FastestWordsPerMinute) {
            *error = QStringLiteral("\"%1\" lasts %2 s even at the fastest speech").arg(t.text).arg(seconds);
            return std::nullopt;
        }
        // The length exceeded the target, so the factor is above 1 and the rate rises each round
        // until the text fits or the maximum is reached. With a target of 2.05 s, 2.5 s at 175
        // words gives 218.75, rounded up to 219.
        wpm = std::min(FastestWordsPerMinute, int(std::ceil(wpm * seconds / (TargetSeconds - 0.05))));
    }
}

// One sox run over a batch: the texts one after the other with silence
// between them, converted in one go and cut apart again.
struct Batch {
    QByteArray input;                             // 16-bit little-endian samples
    std::vector<std::pair<qint64, qint64>> spans; // start and length in samples
};

// The gap goes in before the start is noted. A first text of 1000 samples starts at 2048, the next
// at 2048 + 1000 + 2048 = 5096.
void append(Batch& batch, const Samples& s)
{
    const auto gap = QByteArray(GapSamples * 2, '\0');
    batch.input += gap;
    batch.spans.emplace_back(batch.input.size() / 2, qint64(s.size()));
    QByteArray bytes(qsizetype(s.size()) * 2, Qt::Uninitialized);
    for (size_t i = 0; i < s.size(); ++i)
        qToLittleEndian(s[i], bytes.data() + 2 * i);
    batch.input += bytes;
}

// Raw data has no header, so both formats are spelled out. The output has one byte per sample,
// which the cutting in recordSpeech relies on.
QStringList soxArguments(int rate, const QString& in, const QString& out)
{
    return {QStringLiteral("-t"),
            QStringLiteral("raw"),
            QStringLiteral("-r"),
            QString::number(rate),
            QStringLiteral("-e"),
            QStringLiteral("signed-integer"),
            QStringLiteral("-b"),
            QStringLiteral("16"),
            QStringLiteral("-c"),
            QStringLiteral("1"),
            QStringLiteral("-L"),
            in,
            QStringLiteral("-t"),
            QStringLiteral("raw"),
            QStringLiteral("-r"),
            QString::number(voice::PromptSampleRate),
            QStringLiteral("-e"),
            QStringLiteral("unsigned-integer"),
            QStringLiteral("-b"),
            QStringLiteral("8"),
            QStringLiteral("-c"),
            QStringLiteral("1"),
            out};
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

std::optional<std::vector<QByteArray>> recordSpeech(const std::vector<SpeechText>& texts, QString* error)
{
    QString reason;
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return std::nullopt;
    };

    std::vector<Batch> batches(ConverterRuns);
    int rate = 0;
    {
        Synthesizer synth;
        rate = synth.sampleRate();
        if (rate <= 0)
            return fail(
                QStringLiteral("the espeak-ng synthesizer cannot start (is espeak-ng-data installed?)"));
        for (size_t i = 0; i < texts.size(); ++i) {
            auto samples = speakWithin(synth, texts[i], &reason);
            if (!samples)
                return fail(reason);
            // Gives each batch a contiguous stretch, which preserves the order: five texts go to
            // batches 0, 0, 0, 1, 1.
            append(batches[i * ConverterRuns / std::max<size_t>(texts.size(), 1)], *samples);
        }
    }

    // Declared before the processes, so on an early return these are ended before their folder is
    // removed.
    QTemporaryDir work;
    if (!work.isValid())
        return fail(QStringLiteral("no temporary folder: %1").arg(work.errorString()));
    std::vector<std::unique_ptr<QProcess>> runs;
    for (size_t b = 0; b < batches.size(); ++b) {
        // Closing silence, so the last text too is followed by a gap.
        batches[b].input += QByteArray(GapSamples * 2, '\0');
        const QString in = work.filePath(QStringLiteral("in%1.raw").arg(b));
        if (!writeFile(in, batches[b].input))
            return fail(QStringLiteral("cannot write %1").arg(in));
        auto sox = std::make_unique<QProcess>();
        sox->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Returns without waiting, which lets the runs overlap; the next loop waits for them.
        sox->start(QStringLiteral("sox"),
                   soxArguments(rate, in, work.filePath(QStringLiteral("out%1.raw").arg(b))));
        runs.push_back(std::move(sox));
    }
    for (auto& sox : runs) {
        if (!sox->waitForFinished(-1) || sox->exitStatus() != QProcess::NormalExit || sox->exitCode() != 0)
            return fail(QStringLiteral("sox failed (%1); is sox installed?").arg(sox->errorString()));
    }

    // Clearing the lowest bit rounds down to an even count.
    const qint64 limit = qint64(LongestPromptSeconds * voice::PromptSampleRate) & ~qint64(1);
    std::vector<QByteArray> sounds;
    for (size_t b = 0; b < batches.size(); ++b) {
        QFile f(work.filePath(QStringLiteral("out%1.raw").arg(b)));
        if (!f.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("sox wrote nothing"));
        const QByteArray out = f.readAll();
        // Multiplies before dividing to keep precision: at half the rate, start 5096 becomes 2548.
        const auto scaled = [&](qint64 samples) { return samples * voice::PromptSampleRate / rate; };
        const qint64 expected = scaled(batches[b].input.size() / 2);
        // A few samples of rounding are accepted; a larger difference would mean the scaled
        // positions no longer match the sound.
        if (std::abs(out.size() - expected) > 8)
            return fail(
                QStringLiteral("sox gave %1 samples where %2 were due").arg(out.size()).arg(expected));
        for (const auto& [start, length] : batches[b].spans) {
            // An even count keeps the file exactly 44 + N bytes (no pad byte).
            const qint64 n = std::min(scaled(length), limit) & ~qint64(1);
            sounds.push_back(out.mid(scaled(start), n));
        }
    }
    return sounds;
}

} // namespace install
