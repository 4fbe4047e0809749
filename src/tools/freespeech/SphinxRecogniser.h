#pragma once
// The offline recogniser: pocketsphinx with the US English acoustic model,
// the Dutch spellings of CommandGrammar and a grammar of exactly the command
// phrases. Each utterance has its steady noise taken out (NoiseReduction) and
// the noise floor added before it is decoded. A grammar maps almost any
// speech onto some phrase, so each utterance is decoded twice: once by the
// grammar and once by a free loop of phones with the model's phone language
// model. Speech that is a command tends to fit the grammar about as well as
// the free phones, and the free phones come out near a spelling of the
// phrase; other words fit the grammar worse, and their free phones differ
// from the phrase's (a word that rhymes with a command differs in a phone or
// two, which the scores alone barely show). The confidence is the difference
// of the two path scores per frame of speech, less PhoneMismatchWeight times
// the phone mismatch (CommandGrammar's phoneMismatch); an utterance below the
// threshold is rejected. (Of the measures tried, acoustic scores alone, a
// loop of phone words inside the grammar, the margin to the second-best
// phrase, phone durations and the worst phone's fit in a forced alignment
// separated commands from other words no better, alone or weighed together.)

#include "tools/freespeech/ModelFolder.h"
#include "tools/freespeech/SpeechAudio.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace freespeech {

// Confidence: the path score difference per frame of speech, in the
// recogniser's log units, less the weighted phone mismatch (0 means the
// grammar fits as well as the free phones, and those are a spelling of the
// phrase; lower is worse). The weight makes a mismatch of one phone in four
// count about as much as the typical score gap of a word that is no
// command. Each model has its default threshold (defaultThreshold).
inline constexpr double PhoneMismatchWeight = 40.0;

struct Recognition {
    QString phrase;        // the grammar's best phrase; "" when it found none
    double confidence = 0; // see above; meaningful only with a phrase
    bool accepted = false; // a phrase at or above the threshold
    double cpuMs = 0;      // processor time of both decodes
};

class SphinxRecogniser {
public:
    ~SphinxRecogniser();

    // A recogniser for the phrases; nothing, with the reason in error, when
    // the model is missing or a word has no spelling.
    static std::unique_ptr<SphinxRecogniser> create(const QStringList& phrases, QString* error,
                                                    const QString& modelFolder = defaultModelFolder());

    // One utterance at the recogniser's rate, as recorded: its steady noise
    // is reduced and the noise floor added before it is decoded.
    Recognition recognise(Samples sound, double threshold);

private:
    SphinxRecogniser() = default;
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace freespeech
