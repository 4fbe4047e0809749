// The offline recogniser on Dutch speech made at test time by espeak-ng (as
// the installer makes the prompts): every command phrase spoken by the Dutch
// voice at 140 words a minute must come out as exactly that phrase, and words
// that are no command must mostly be rejected at the default threshold.

#include "tools/freespeech/SphinxRecogniser.h"
#include "tools/freespeech/CommandGrammar.h"

#include "QtPrinters.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>

#include <gtest/gtest.h>

using namespace freespeech;

namespace {

class SpokenDutch : public ::testing::Test {
protected:
    void SetUp() override
    {
        espeak_ = QStandardPaths::findExecutable(QStringLiteral("espeak-ng"));
        if (espeak_.isEmpty())
            GTEST_SKIP() << "espeak-ng is not installed: no Dutch speech to recognise";
        QString error;
        recogniser_ = SphinxRecogniser::create(grammarPhrases(), &error);
        if (!recogniser_)
            GTEST_SKIP() << "no speech recognition in this build or on this machine: " << error.toStdString();
        ASSERT_TRUE(folder_.isValid());
    }

    // The text as espeak-ng's Dutch voice says it at 140 words a minute,
    // through the recogniser as the program hears a file.
    Recognition hear(const QString& text, double threshold)
    {
        const QString path = folder_.filePath(QStringLiteral("spoken.wav"));
        EXPECT_EQ(QProcess::execute(espeak_, {"-v", "nl", "-s", "140", "-w", path, text}), 0);
        QString error;
        auto sound = readWave(path, &error);
        EXPECT_TRUE(sound) << error.toStdString();
        if (!sound)
            return {};
        return recogniser_->recognise(std::move(*sound), threshold);
    }

    QString espeak_;
    QTemporaryDir folder_;
    std::unique_ptr<SphinxRecogniser> recogniser_;
};

} // namespace

TEST_F(SpokenDutch, NearlyEveryCommandPhraseIsHeardAsExactlyThatPhrase)
{
    const QStringList phrases = grammarPhrases();
    QStringList misheard;
    for (const QString& phrase : phrases) {
        const Recognition r = hear(phrase, -1e9);
        if (r.phrase != phrase)
            misheard << phrase + QStringLiteral(" -> ") + r.phrase;
    }
    // At least 97 % exact: one phrase of the 37 may be misheard.
    const auto allowed = phrases.size() - qsizetype(std::ceil(0.97 * double(phrases.size())));
    EXPECT_LE(misheard.size(), allowed) << misheard.join(QStringLiteral(", ")).toStdString();
}

TEST_F(SpokenDutch, TheDefaultThresholdRejectsMostOtherWordsAndCostsCommandsLittle)
{
    const QStringList phrases = grammarPhrases();
    qsizetype accepted = 0;
    for (const QString& phrase : phrases) {
        const Recognition r = hear(phrase, defaultThreshold(defaultModelFolder()));
        accepted += r.accepted && r.phrase == phrase;
    }
    // Exact and accepted: at most 10 points below the 97 % heard exactly.
    EXPECT_GE(double(accepted) / double(phrases.size()), 0.87) << accepted << " of " << phrases.size();

    // Everyday Dutch words, none of them a command.
    const QStringList others{"fiets", "boom",  "tafel", "water", "straat", "morgen", "auto",
                             "huis",  "brood", "kaas",  "zomer", "winter", "vogel",  "lamp",
                             "deur",  "stoel", "raam",  "boek",  "melk",   "snel"};
    QStringList typed;
    for (const QString& word : others)
        if (const Recognition r = hear(word, defaultThreshold(defaultModelFolder())); r.accepted)
            typed << word + QStringLiteral(" -> ") + r.phrase;
    // At most three in ten typed (Debian's model unadapted typed four at
    // the threshold that suited it).
    EXPECT_LE(typed.size(), others.size() * 3 / 10) << typed.join(QStringLiteral(", ")).toStdString();
}
