#pragma once
// What the recogniser listens for: exactly the phrases of the settings
// program's command table (its dialogue words among them), as a JSGF grammar,
// and a pronunciation dictionary that spells each Dutch word of them in the
// phones of the US English acoustic model. A word may have several
// spellings; the recogniser takes whichever fits the speech best.

#include <QString>
#include <QStringList>
#include <span>

namespace freespeech {

struct Pronunciation {
    const char* word;
    const char* phones; // ARPAbet phones of the acoustic model, blank-separated
};

// Every spelling of every word, the word repeated for each alternative.
std::span<const Pronunciation> dutchPronunciations();

// The phrases the grammar holds (the command table's, in its order).
QStringList grammarPhrases();

// The grammar: one public rule <command> of the phrases as alternatives.
QString commandGrammar(const QStringList& phrases);

// The dictionary in the recogniser's format: "word phones" a line, the
// second and further spellings of a word named word(2), word(3), ...
// Only the words of the phrases are written.
QString dictionaryText(const QStringList& phrases);

// Words of the phrases that have no spelling (empty when all have one).
QStringList wordsWithoutSpelling(const QStringList& phrases);

// How far phones heard by a free phone decode are from the nearest spelling
// of the phrase: the fewest phones to insert, drop or change to reach a
// spelling, as a share of that spelling's length (0 when they are one of its
// spellings; above 1 when more phones were heard than any spelling has;
// infinite when the phrase has no spelling).
double phoneMismatch(const QStringList& heardPhones, const QString& phrase);

} // namespace freespeech
