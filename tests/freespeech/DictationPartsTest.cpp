// The dictation program's plain parts: its state and hot keys, the grammar
// and dictionary it gives the recogniser, the sound it decodes, and the
// utterances it finds in microphone sound.

#include "tools/freespeech/CommandGrammar.h"
#include "tools/freespeech/DictationState.h"
#include "tools/freespeech/NoiseReduction.h"
#include "tools/freespeech/PendingSpeech.h"
#include "tools/freespeech/SpeechAudio.h"
#include "tools/freespeech/UtteranceDetector.h"

#include "QtPrinters.h"

#include <QFile>
#include <QtEndian>
#include <cmath>
#include <optional>

#include <gtest/gtest.h>

using namespace freespeech;

namespace {

constexpr double Pi = 3.14159265358979;

// A PCM WAV file of the samples (already in the file's sample format).
QByteArray waveFile(int rate, int channels, int bits, const QByteArray& data)
{
    // The four dots keep the place of the RIFF length at offset 4, which is known only once the
    // data is appended. The finished header is 44 bytes, with "data" at offset 36.
    QByteArray b("RIFF....WAVEfmt ");
    // Both helpers append a value's bytes as they lie in memory, which gives the little-endian
    // order of WAV on a little-endian machine.
    auto put32 = [&b](quint32 v) { b.append(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&b](quint16 v) { b.append(reinterpret_cast<const char*>(&v), 2); };
    // The fmt chunk's length without any extension, followed by format 1, plain PCM.
    put32(16);
    put16(1);
    put16(quint16(channels));
    put32(quint32(rate));
    // Bytes per second, then bytes per frame of all channels: 48000 Hz 16-bit stereo gives 192000
    // and 4.
    put32(quint32(rate * channels * bits / 8));
    put16(quint16(channels * bits / 8));
    put16(quint16(bits));
    b.append("data");
    put32(quint32(data.size()));
    b.append(data);
    // The RIFF length leaves out its own field and the tag before it, so it is 36 plus the data's
    // bytes. It has to be set after the last append.
    qToLittleEndian<quint32>(quint32(b.size() - 8), b.data() + 4);
    return b;
}

// A sine as interleaved 16-bit samples. Each channel of a frame gets the same value, so averaging
// the channels gives back the same tone at the same level. The amplitude must stay within 32767,
// or the cast to 16 bits spoils the wave.
QByteArray tone16(int rate, double hz, double seconds, double amplitude, int channels = 1)
{
    QByteArray data;
    const int n = int(rate * seconds);
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c) {
            const auto v = qint16(std::lround(amplitude * std::sin(2 * Pi * hz * i / rate)));
            data.append(reinterpret_cast<const char*>(&v), 2);
        }
    return data;
}

// The root mean square of the samples from from up to, but not including, to. The range must lie
// inside the sound and hold at least one sample, as the sum is divided by its length. A whole
// number of periods of a sine of amplitude A gives A / sqrt(2).
double rms(const Samples& s, std::size_t from, std::size_t to)
{
    double sum = 0;
    for (std::size_t i = from; i < to; ++i)
        sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(to - from));
}

// The strongest of a few frequencies in the sound (a crude spectrum).
double loudestOf(const Samples& s, std::initializer_list<double> frequencies)
{
    // Starting below zero lets the first frequency win even in pure silence, where each power is
    // 0. On a tie the earlier frequency stays.
    double best = 0, bestPower = -1;
    for (double f : frequencies) {
        double re = 0, im = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            // The sound is correlated with a cosine and a sine, and the two squares are added, so
            // a tone counts fully whatever its phase, including a shift the resampling may have
            // given it.
            re += s[i] * std::cos(2 * Pi * f * double(i) / RecogniserRate);
            im += s[i] * std::sin(2 * Pi * f * double(i) / RecogniserRate);
        }
        if (re * re + im * im > bestPower) {
            bestPower = re * re + im * im;
            best = f;
        }
    }
    return best;
}

} // namespace

TEST(DictationState, HotKeysSwitchModeAndMicrophoneAndTheCaptionTellsBoth)
{
    // The state before the keys, the keys in SendKeys notation (^ is Ctrl, + is Shift), and what
    // must follow: whether they were taken as a hot key, and the caption afterwards. With the
    // microphone off the caption says just that and hides the mode.
    struct Case {
        DictationState::Mode mode;
        bool microphone;
        const char* keys;
        bool ours;
        const char* caption;
        const char* why;
    };
    using M = DictationState::Mode;
    const Case cases[] = {
        {M::Dictation, false, "^+O", true, "FreeSpeech - Dicteermodus", "the microphone comes on"},
        {M::Dictation, true, "^+O", true, "FreeSpeech - Microfoon uit", "and goes off again"},
        {M::Command, true, "^+D", true, "FreeSpeech - Dicteermodus", "command mode to dictation"},
        {M::Command, false, "^+D", true, "FreeSpeech - Microfoon uit",
         "dictation mode, microphone still off"},
        {M::Command, true, "^+o", true, "FreeSpeech - Microfoon uit", "the letter's case does not matter"},
        {M::Command, true, "^d", false, "FreeSpeech - Opdrachtmodus", "Ctrl+D alone is no hot key"},
        {M::Dictation, true, "+^(O)", true, "FreeSpeech - Microfoon uit",
         "the same strokes written otherwise"},
        {M::Dictation, true, "^+O^+O", false, "FreeSpeech - Dicteermodus", "two strokes are no hot key"},
        {M::Dictation, true, "^+{", false, "FreeSpeech - Dicteermodus", "malformed keys change nothing"},
    };
    for (const auto& c : cases) {
        // A new state for each case, so that no case depends on the one before.
        DictationState state(c.mode, c.microphone);
        // The caption alone would not do: "^+O^+O" taken as two hot keys would switch the
        // microphone off and on again and end with the same caption as keys that were refused.
        EXPECT_EQ(state.applyKeys(QString::fromLatin1(c.keys)), c.ours) << c.why;
        EXPECT_EQ(state.caption(), c.caption) << c.why;
    }
    DictationState fresh;
    EXPECT_EQ(fresh.caption(), MicrophoneOffCaption) << "a new program waits with its microphone off";
    EXPECT_FALSE(fresh.types());
    fresh.toggleMicrophone();
    EXPECT_TRUE(fresh.types()) << "dictation mode with the microphone on types";
}

TEST(CommandGrammar, HoldsExactlyTheCommandPhrasesAndSpellsEveryWord)
{
    const QStringList phrases = grammarPhrases();
    ASSERT_EQ(phrases.size(), 37);
    EXPECT_TRUE(wordsWithoutSpelling(phrases).isEmpty())
        << wordsWithoutSpelling(phrases).join(u' ').toStdString();
    // The grammar is one rule with the phrases as alternatives, so 37 phrases need 36 bars.
    // Looking for "hoe laat is het" between two bars shows that a phrase of several words stays
    // one alternative.
    const QString grammar = commandGrammar(phrases);
    EXPECT_TRUE(grammar.startsWith("#JSGF V1.0;\ngrammar commands;\npublic <command> = welkom | zegwat | "));
    EXPECT_TRUE(grammar.contains("| hoe laat is het |"));
    EXPECT_TRUE(grammar.endsWith("| nee;\n"));
    EXPECT_EQ(grammar.count(u'|'), phrases.size() - 1);

    // Phrases are taken apart into words, and just those without a spelling come back, in their
    // order.
    EXPECT_EQ(wordsWithoutSpelling({"algemeen", "fiets bel"}), (QStringList{"fiets", "bel"}));
    const QString dictionary = dictionaryText({"algemeen", "ja"});
    EXPECT_EQ(dictionary, "algemeen AA L HH AH M EY N\nalgemeen(2) AA L K AH M EY N\n"
                          "algemeen(3) AA L G AH M EY N\nja Y AA\n")
        << "only the words asked for, alternatives numbered";
    // The 39 phones of the ARPAbet set without stress marks. The loop below splits at each single
    // space, so a doubled space in a pronunciation gives an empty phone and fails too.
    static const QStringList phones =
        QString("AA AE AH AO AW AY B CH D DH EH ER EY F G HH IH IY JH K L M N NG OW OY P "
                "R S SH T TH UH UW V W Y Z ZH")
            .split(u' ');
    for (const auto& p : dutchPronunciations())
        for (const QString& phone : QString::fromLatin1(p.phones).split(u' '))
            EXPECT_TRUE(phones.contains(phone))
                << p.word << ": " << phone.toStdString() << " is no phone of the model";
}

TEST(CommandGrammar, PhoneMismatchIsTheShareOfPhonesToChangeToReachTheNearestSpelling)
{
    // The expected figures are the phones to replace, add or remove, divided by the number of
    // phones in the phrase's spelling, not in what was heard. "R AA M" against N AA M is 1 of 3.
    // Six phones heard against the two of "ja" leave four too many, 4 / 2 = 2, so a mismatch can
    // exceed 1.
    struct Case {
        const char* heard;
        const char* phrase;
        double mismatch;
        const char* why;
    };
    const Case cases[] = {
        {"AA L HH AH M EY N", "algemeen", 0, "the first spelling"},
        {"AA L G AH M EY N", "algemeen", 0, "a later spelling counts as much"},
        {"HH UW L AA T IH S AH T", "hoe laat is het", 0, "a phrase: its words' spellings in a row"},
        {"R AA M", "naam", 1.0 / 3, "a word that rhymes with a command: one phone of three"},
        {"AA L HH AH M EY", "algemeen", 1.0 / 7, "a phone missing"},
        {"", "ja", 1, "nothing heard: every phone missing"},
        {"Y AA Y AA Y AA", "ja", 2, "far more heard than the phrase has"},
    };
    // Skipping empty parts turns "" into no phones at all. Otherwise it would be a list of one
    // empty phone, and the case of nothing heard would not be tested.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(phoneMismatch(QString::fromLatin1(c.heard).split(u' ', Qt::SkipEmptyParts),
                                       QString::fromLatin1(c.phrase)),
                         c.mismatch)
            << c.why;
    // Infinity lies above any finite limit a caller may compare with.
    EXPECT_TRUE(std::isinf(phoneMismatch({"F", "IY", "T", "S"}, "fiets"))) << "no spelling: never a fit";
}

TEST(SpeechAudio, FilesOfEveryLayoutBecomeMonoAtTheRecognisersRate)
{
    QString error;
    // 22050 Hz 16-bit mono, as espeak-ng writes: 1 kHz stays 1 kHz, level kept.
    const auto espeak = decodeWave(waveFile(22050, 1, 16, tone16(22050, 1000, 0.5, 10000)), &error);
    ASSERT_TRUE(espeak) << error.toStdString();
    // Half a second at 16000 Hz is 8000 samples, give or take one for rounding in the resampling.
    EXPECT_NEAR(double(espeak->size()), 8000, 1);
    EXPECT_EQ(loudestOf(*espeak, {500, 1000, 1500, 2000}), 1000);
    // The ends are left out of the measurement, as a resampling filter has no full surroundings
    // there. The level should be 10000 / sqrt(2), about 7071, and the tolerance is some 2 percent.
    EXPECT_NEAR(rms(*espeak, 1000, 7000), 10000 / std::sqrt(2.0), 150);

    // 11025 Hz 8-bit unsigned, as the prompts are.
    QByteArray bytes;
    // 8-bit WAV samples are unsigned with silence at 128, so the sine swings from 28 to 228.
    for (int i = 0; i < 11025; ++i)
        bytes.append(char(128 + std::lround(100 * std::sin(2 * Pi * 440 * i / 11025))));
    const auto prompt = decodeWave(waveFile(11025, 1, 8, bytes), &error);
    ASSERT_TRUE(prompt) << error.toStdString();
    EXPECT_NEAR(double(prompt->size()), 16000, 2);
    EXPECT_EQ(loudestOf(*prompt, {220, 440, 880}), 440);
    // Widening 8 bits to 16 multiplies by 256: amplitude 100 becomes 25600, an RMS of about 18102.
    EXPECT_NEAR(rms(*prompt, 2000, 14000), 100 * 256 / std::sqrt(2.0), 400);

    // 48 kHz stereo: the channels mixed; 5 kHz passes, 12 kHz is filtered
    // out instead of folding back to 4 kHz.
    const auto stereo = decodeWave(waveFile(48000, 2, 16, tone16(48000, 5000, 0.25, 8000, 2)), &error);
    ASSERT_TRUE(stereo);
    // Both channels carry the same tone, so their mean keeps its level of about 5657. A plain sum
    // would be twice that and fail.
    EXPECT_NEAR(rms(*stereo, 500, 3500), 8000 / std::sqrt(2.0), 400);
    const auto alias = decodeWave(waveFile(48000, 1, 16, tone16(48000, 12000, 0.25, 8000)), &error);
    ASSERT_TRUE(alias);
    // At most 100 where an unfiltered tone would measure about 5657: at least 35 dB of damping.
    EXPECT_LT(rms(*alias, 500, 3500), 100);

    // 32-bit PCM as SoX writes it (WAVE_FORMAT_EXTENSIBLE): 1 kHz at 0.3 of full scale.
    QFile sox(QStringLiteral(TRAKON_TEST_DATA "/wave/sox-int32.wav"));
    ASSERT_TRUE(sox.open(QIODevice::ReadOnly));
    const auto int32 = decodeWave(sox.readAll(), &error);
    ASSERT_TRUE(int32) << error.toStdString();
    EXPECT_EQ(int32->size(), 1600u);
    EXPECT_EQ(loudestOf(*int32, {500, 1000, 1500}), 1000);
    EXPECT_NEAR(rms(*int32, 200, 1400), 0.3 * 32768 / std::sqrt(2.0), 200);

    // This begins with RIFF but has no WAVE at offset 8. The message is checked before the next
    // call, which is given the same string for its error.
    EXPECT_FALSE(decodeWave("RIFF garbage", &error));
    EXPECT_EQ(error, "no WAV file (it does not begin with RIFF and WAVE)");
    // The header is well formed and the 496000 bytes are 31 s of 16-bit mono at 8000 Hz, so the
    // length is what is refused.
    EXPECT_FALSE(decodeWave(waveFile(8000, 1, 16, QByteArray(8000 * 2 * 31, '\0')), &error))
        << "31 seconds is no utterance";
}

TEST(SpeechAudio, TheNoiseFloorFillsDigitalSilenceAtItsLevel)
{
    Samples silence(16000, 0);
    addNoise(silence, NoiseFloorDbfs);
    // -60 dB is a factor of 0.001 of full scale, an RMS of about 33.
    EXPECT_NEAR(rms(silence, 0, silence.size()), 32768 * 0.001, 2) << "-60 dBFS";
    // No seed is passed in either call, so equal results show that the default noise is
    // repeatable.
    Samples again(16000, 0);
    addNoise(again, NoiseFloorDbfs);
    EXPECT_EQ(silence, again) << "the same sound always decodes the same";
}

TEST(NoiseReduction, SteadyNoiseDropsAroundSpeechWhoseLevelStaysAndCleanSoundIsLeftAlone)
{
    // A "vowel" (two partials at -20 dBFS) with quiet before and after it,
    // white noise over all of it or none.
    struct Case {
        // A quietDropDb of 0 marks a case in which the sound must come back unchanged;
        // voicedWithinDb is then not looked at.
        const char* what;
        std::optional<double> noiseDbfs;
        int quietMs, voicedMs; // the quiet on either side, the vowel (0: none)
        double quietDropDb;    // at least this much less noise in the quiet parts
        double voicedWithinDb; // the vowel's level kept within this much
    };
    const Case cases[] = {
        {"digital silence around speech", std::nullopt, 300, 500, 0, 0},
        {"noise 20 dB under the speech", -40.0, 300, 500, 15, 0.5},
        {"noise 10 dB under the speech", -30.0, 300, 500, 15, 0.5},
        {"noise with no speech in it", -40.0, 500, 0, 15, 0},
        {"too short to measure the noise", -40.0, 20, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 16 samples to the millisecond: 300 ms of quiet is 4800 samples and 500 ms of vowel 8000.
        const std::size_t quiet = std::size_t(c.quietMs) * 16, voiced = std::size_t(c.voicedMs) * 16;
        Samples vowel(quiet * 2 + voiced, 0);
        for (std::size_t i = 0; i < voiced; ++i) {
            const double t = double(i) / RecogniserRate;
            // Each partial has a tenth of full scale as its amplitude. Together their RMS is 3277,
            // which is -20 dBFS, and their peak stays below 6554, well within 16 bits.
            vowel[quiet + i] = std::int16_t(std::lround(3277 * std::sin(2 * Pi * 300 * t) +
                                                        3277 * std::sin(2 * Pi * 1200 * t))); // RMS -20 dBFS
        }
        // The vowel without noise is kept as the reference for the level check at the end.
        Samples sound = vowel;
        if (c.noiseDbfs)
            addNoise(sound, *c.noiseDbfs);
        const Samples cleaned = reduceNoise(sound);
        // The sizes must agree before the loops and ranges below use one sound's indices on the
        // other.
        ASSERT_EQ(cleaned.size(), sound.size());
        if (c.quietDropDb == 0) {
            // Nothing measured as noise: the sound comes back as it went in.
            for (std::size_t i = 0; i < sound.size(); ++i)
                ASSERT_NEAR(cleaned[i], sound[i], 1) << "at sample " << i;
            // The decibel checks must not run here: in digital silence both levels are 0 and their
            // ratio is no number.
            continue;
        }
        // The quiet parts, away from the vowel's edges (a frame of 32 ms
        // spreads it a little).
        const std::size_t edge = c.voicedMs ? 40 * 16 : 0;
        const double before = rms(sound, 0, quiet - edge), after = rms(cleaned, 0, quiet - edge);
        // A drop of 15 dB means that the noise left has less than a fifth of its former RMS.
        EXPECT_GE(20 * std::log10(before / after), c.quietDropDb) << before << " -> " << after;
        const double tailBefore = rms(sound, quiet + voiced + edge, sound.size());
        const double tailAfter = rms(cleaned, quiet + voiced + edge, sound.size());
        EXPECT_GE(20 * std::log10(tailBefore / tailAfter), c.quietDropDb)
            << tailBefore << " -> " << tailAfter;
        if (voiced) {
            // Compared with the clean vowel, not the noisy sound: noise 10 dB under the speech
            // alone raises the level by about 0.4 dB, which would use up most of the 0.5 dB
            // allowed.
            const double kept =
                20 * std::log10(rms(cleaned, quiet, quiet + voiced) / rms(vowel, quiet, quiet + voiced));
            EXPECT_LE(std::abs(kept), c.voicedWithinDb) << kept << " dB";
        }
    }
}

TEST(UtteranceDetector, FindsEachBurstOfSpeechWithSomeSilenceAroundIt)
{
    std::vector<Samples> found;
    UtteranceDetector detector([&found](Samples s) { found.push_back(std::move(s)); });
    Samples stream(16000, 0); // a second of silence
    addNoise(stream, -60);
    for (int burst = 0; burst < 2; ++burst) {
        for (int i = 0; i < 8000; ++i) // half a second of "speech"
            stream.push_back(std::int16_t(8000 * std::sin(2 * Pi * 300 * i / 16000.0)));
        Samples pause(8000, 0);
        // A seed of its own for each pause, 2 and then 3, so the two pauses are not the same
        // noise.
        addNoise(pause, -60, std::uint32_t(burst + 2));
        stream.insert(stream.end(), pause.begin(), pause.end());
    }
    // Fed in uneven pieces, as a sound device delivers it.
    for (std::size_t at = 0; at < stream.size(); at += 1234)
        detector.feed(stream.data() + at, std::min<std::size_t>(1234, stream.size() - at));
    // Nothing tells the detector that the stream is over, so the second utterance too must be
    // ended by the half second of pause behind it.
    ASSERT_EQ(found.size(), 2u);
    for (const auto& utterance : found) {
        // Samples to milliseconds at 16 per millisecond. The upper bound allows the lead kept
        // before the burst and 50 ms of slack.
        const double ms = double(utterance.size()) / 16;
        EXPECT_GT(ms, 500 + UtteranceDetector::EndSilenceMs) << "the whole burst and the pause that ended it";
        EXPECT_LT(ms, 500 + UtteranceDetector::EndSilenceMs + UtteranceDetector::LeadMs + 50);
    }
    EXPECT_FALSE(detector.inUtterance());

    std::vector<Samples> none;
    UtteranceDetector quiet([&none](Samples s) { none.push_back(std::move(s)); });
    // Three seconds of exact zeros, without the faint noise of the stream above, given in a single
    // piece.
    Samples zeros(48000, 0);
    quiet.feed(zeros.data(), zeros.size());
    EXPECT_TRUE(none.empty()) << "digital silence is no speech";
}

TEST(PendingSpeech, KeepsTheNewestItemsUpToItsCapacityAndTellsEachDrop)
{
    PendingSpeech pending;
    // add tells whether an older item had to go, so filling up to the capacity must answer false
    // each time.
    for (std::size_t k = 0; k < PendingSpeech::Capacity; ++k)
        EXPECT_FALSE(pending.add({SpeechItem::Kind::Phrase, QString::number(k)}));
    EXPECT_TRUE(pending.add({SpeechItem::Kind::WaveFile, QStringLiteral("/x.wav")})) << "the oldest goes";
    EXPECT_EQ(pending.size(), PendingSpeech::Capacity);
    // Item "0" was dropped for the WAV file, so "1" is now the oldest. Taking it also leaves room
    // for the item put back below.
    EXPECT_EQ(pending.take().text, QStringLiteral("1"));
    // A file put back while it is written does not count as new.
    pending.retry({SpeechItem::Kind::WaveFile, QStringLiteral("/y.wav")});
    // The item put back comes out ahead of "2", which had been next in line.
    EXPECT_EQ(pending.take().text, QStringLiteral("/y.wav"));
}
