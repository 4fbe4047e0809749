#pragma once
// The offline recogniser: pocketsphinx with the US English acoustic model,
// the Dutch spellings of CommandGrammar and a grammar of exactly the command
// phrases. A grammar maps almost any speech onto some phrase, so each
// utterance is decoded twice: once by the grammar and once by a free loop
// of phones with the model's phone language model. Speech that is a command
// tends to fit the grammar about as well as the free phones; other words fit
// it worse. The difference of the two path scores per frame of speech is
// the confidence, and an utterance below the threshold is rejected. (Of the
// measures tried, acoustic scores alone and a loop of phone words inside the
// grammar separated commands from other words less well.)

#include "tools/freespeech/SpeechAudio.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace freespeech {

// The acoustic model and the phone language model of Debian's
// pocketsphinx-en-us.
inline const QString DefaultModelFolder = QStringLiteral("/usr/share/pocketsphinx/model/en-us");

// Confidence: the path score difference per frame of speech, in the
// recogniser's log units (0 means the grammar fits as well as the free
// phones; lower is worse). The default costs command phrases under 10
// points of accuracy on synthetic Dutch speech, clean and in noise, and
// rejects about half of the words that are no command
// (bench/freespeech_accuracy.py).
inline constexpr double DefaultThreshold = -14.0;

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
                                                    const QString& modelFolder = DefaultModelFolder);

    // One utterance (recogniser rate, with its noise floor).
    Recognition recognise(const Samples& sound, double threshold);

private:
    SphinxRecogniser() = default;
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace freespeech
