/*
 * Runs one pocketsphinx decoder with two named searches, the command grammar and a free phone
 * loop, and judges an utterance by comparing them. create checks the model files and the
 * spellings, writes the dictionary to a temporary file, starts the decoder from it and then
 * registers both searches; a failure on the way returns null with a reason. recognise prepares the
 * sound once and gives the same samples to both decodes, so that their scores can be compared. The
 * searches share the decoder, so the decodes run one after the other.
 */
#include "tools/freespeech/SphinxRecogniser.h"

#include "tools/freespeech/CommandGrammar.h"
#include "tools/freespeech/NoiseReduction.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include <pocketsphinx.h>

#include <cstring>
#include <ctime>

namespace freespeech {

namespace {

const char* const GrammarSearch = "commands";
const char* const PhoneSearch = "phones";

// Counts the processor time of the whole process, so work by other threads in the same span is
// included and waiting is not.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// The first character decides: <sil> and ++NOISE++ are fillers, while a pronunciation variant such
// as ja(2) counts as a word.
bool isFiller(const char* word)
{
    return word[0] == '<' || word[0] == '[' || word[0] == '+' || word[0] == '(';
}

struct Decode {
    QString words;
    QStringList phones;  // of the phone decode: what was heard, silences and noises left out
    long long score = 0; // the path's score: acoustic, language weight and penalties
    int speechFrames = 0;
};

} // namespace

struct SphinxRecogniser::Private {
    cmd_ln_t* config = nullptr;
    ps_decoder_t* decoder = nullptr;
    // A member, so that the file is deleted after the destructor's body has freed the decoder that
    // was given its path.
    QTemporaryFile dictionary;

    ~Private()
    {
        if (decoder)
            ps_free(decoder);
        if (config)
            cmd_ln_free_r(config);
    }

    Decode decode(const char* search, const Samples& sound)
    {
        Decode out;
        // A search that cannot start yields the empty result, which recognise treats as no phrase
        // found.
        if (ps_set_search(decoder, search) < 0 || ps_start_utt(decoder) < 0)
            return out;
        // The flags keep the search on and declare this block to be the whole utterance.
        ps_process_raw(decoder, sound.data(), sound.size(), FALSE, TRUE);
        ps_end_utt(decoder);
        int32 score = 0;
        if (const char* hyp = ps_get_hyp(decoder, &score))
            out.words = QString::fromUtf8(hyp);
        out.score = score;
        // ps_seg_next frees the iterator when it reaches the end; leaving the loop early would
        // need ps_seg_free.
        for (ps_seg_t* seg = ps_seg_iter(decoder); seg; seg = ps_seg_next(seg)) {
            int start = 0, end = 0;
            ps_seg_frames(seg, &start, &end);
            const char* word = ps_seg_word(seg);
            // The phone search names silence SIL, without the brackets isFiller looks for.
            if (isFiller(word) || std::strcmp(word, "SIL") == 0)
                continue;
            // Both frame numbers are inclusive: 10 to 14 is five frames.
            out.speechFrames += end - start + 1;
            out.phones << QString::fromLatin1(word);
        }
        return out;
    }
};

SphinxRecogniser::~SphinxRecogniser() = default;

std::unique_ptr<SphinxRecogniser> SphinxRecogniser::create(const QStringList& phrases, QString* error,
                                                           const QString& modelFolder)
{
    const QString acoustic = modelFolder + QStringLiteral("/en-us");
    const QString phoneModel = modelFolder + QStringLiteral("/en-us-phone.lm.bin");
    if (!QFileInfo::exists(acoustic + QStringLiteral("/mdef")) || !QFileInfo::exists(phoneModel)) {
        *error =
            QStringLiteral("no acoustic model in %1 (Debian package pocketsphinx-en-us)").arg(modelFolder);
        return nullptr;
    }
    if (const QStringList missing = wordsWithoutSpelling(phrases); !missing.isEmpty()) {
        *error = QStringLiteral("no spelling for: %1").arg(missing.join(u' '));
        return nullptr;
    }
    std::unique_ptr<SphinxRecogniser> r(new SphinxRecogniser);
    r->d = std::make_unique<Private>();
    auto& d = *r->d;
    // The decoder opens the file by name, so the text must be flushed out of Qt's buffer before
    // ps_init.
    if (!d.dictionary.open() || d.dictionary.write(dictionaryText(phrases).toUtf8()) < 0 ||
        !d.dictionary.flush()) {
        *error = QStringLiteral("cannot write the dictionary: %1").arg(d.dictionary.errorString());
        return nullptr;
    }
    const QByteArray hmm = acoustic.toLocal8Bit(), dict = d.dictionary.fileName().toLocal8Bit();
    // Beams far wider than the defaults: Dutch spoken to an English model
    // fits every path poorly, and the default beams prune the right phrase
    // early in noisy or fast speech; a grammar this small stays cheap. A
    // penalty on each phone keeps breath or noise after a short word from
    // being heard as the ending of a longer one (stop/stoppen,
    // verander/veranderen).
    d.config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.constData(), "-dict", dict.constData(),
                           "-samprate", "16000", "-topn", "8", "-beam", "1e-80", "-pbeam", "1e-80", "-wbeam",
                           "1e-60", "-pip", "0.5", "-allphone_ci", "yes", "-logfn", "/dev/null", nullptr);
    if (d.config)
        d.decoder = ps_init(d.config);
    if (!d.decoder) {
        *error = QStringLiteral("the recogniser did not start with the model in %1").arg(modelFolder);
        return nullptr;
    }
    const QByteArray grammar = commandGrammar(phrases).toUtf8(), phones = phoneModel.toLocal8Bit();
    if (ps_set_jsgf_string(d.decoder, GrammarSearch, grammar.constData()) < 0 ||
        ps_set_allphone_file(d.decoder, PhoneSearch, phones.constData()) < 0) {
        *error = QStringLiteral("the recogniser refused the grammar or the phone model");
        return nullptr;
    }
    return r;
}

Recognition SphinxRecogniser::recognise(Samples sound, double threshold)
{
    Recognition out;
    const double start = cpuMs();
    // Noise reduction goes first; in the other order it would treat the added floor as steady
    // noise and take it out again.
    sound = reduceNoise(sound);
    addNoise(sound, NoiseFloorDbfs);
    const Decode grammar = d->decode(GrammarSearch, sound);
    out.phrase = grammar.words;
    // Guards the division below, and spares the second decode when there is no phrase.
    if (!out.phrase.isEmpty() && grammar.speechFrames > 0) {
        const Decode phones = d->decode(PhoneSearch, sound);
        // Scores of -9000 and -8000 over 50 frames give -20; a mismatch of 0.25 takes off another
        // 10, so the confidence is -30.
        out.confidence = double(grammar.score - phones.score) / grammar.speechFrames -
                         PhoneMismatchWeight * phoneMismatch(phones.phones, out.phrase);
        out.accepted = out.confidence >= threshold;
    }
    out.cpuMs = cpuMs() - start;
    return out;
}

} // namespace freespeech
