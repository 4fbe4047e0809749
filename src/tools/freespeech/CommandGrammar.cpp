#include "tools/freespeech/CommandGrammar.h"

#include "settings_app/VoiceCommands.h"

#include <QSet>
#include <algorithm>
#include <limits>
#include <map>
#include <vector>

namespace freespeech {

namespace {

// Dutch as the US English phones come nearest to it: "ij"/"ei" EY, "ui" AW,
// OY or AY, the sjwa AH, a soft "g" HH or K, "j" Y, the short "o" AO or OW,
// the "u" of "hulp" and "datum" UH, AH or UW. A Dutch "h" is soft and often
// not heard at all, and the "s" before "t" drowns first in noise, so those
// words also have a spelling without them; the "e" at the end of "welke" runs
// into "dag". The spellings of the hard pairs (stop/hulp, sluit/sluiten,
// verander/veranderen, nee/neen) are kept apart by their last phones.
constexpr Pronunciation Pronunciations[] = {
    {"welkom", "V EH L K AO M"},
    {"welkom", "W EH L K AO M"},
    {"welkom", "V EH L K OW M"},
    {"welkom", "W EH L K OW M"},
    {"zegwat", "Z EH K W AA T"},
    {"zegwat", "Z EH HH W AA T"},
    {"zegwat", "Z EH K V AA T"},
    {"james", "Y AA M AH S"},
    {"computer", "K AO M P Y UW T ER"},
    {"computer", "K AH M P Y UW T ER"},
    {"computer", "K OW M P Y UW T ER"},
    {"tijd", "T EY T"},
    {"tijd", "T AY T"},
    {"hoe", "HH UW"},
    {"laat", "L AA T"},
    {"is", "IH S"},
    {"het", "HH AH T"},
    {"het", "AH T"},
    {"datum", "D AA T UH M"},
    {"datum", "D AA T AH M"},
    {"datum", "D AA T UW M"},
    {"welke", "V EH L K AH"},
    {"welke", "W EH L K AH"},
    {"welke", "V EH L K"},
    {"dag", "D AA K"},
    {"dag", "D AA HH"},
    {"herhaling", "HH EH R HH AA L IH NG"},
    {"herhaling", "EH R HH AA L IH NG"},
    {"herhalen", "HH EH R HH AA L AH N"},
    {"herhalen", "EH R HH AA L AH N"},
    {"herhaal", "HH EH R HH AA L"},
    {"herhaal", "EH R HH AA L"},
    {"naam", "N AA M"},
    {"heet", "HH EY T"},
    {"jij", "Y EY"},
    {"jij", "Y AY"},
    {"help", "HH EH L P"},
    {"help", "HH EH L P AH"},
    {"help", "EH L P"},
    {"helpen", "HH EH L P AH N"},
    {"helpen", "EH L P AH N"},
    {"hulp", "HH UH L P"},
    {"hulp", "HH AH L P"},
    {"hulp", "HH UW L P"},
    {"sluiten", "S L AW T AH N"},
    {"sluiten", "S L AH IY T AH N"},
    {"sluiten", "S L OY T AH N"},
    {"sluiten", "S L AY T AH N"},
    {"einde", "EY N D AH"},
    {"einde", "AY N D AH"},
    {"sluit", "S L AW T"},
    {"sluit", "S L AH IY T"},
    {"sluit", "S L OY T"},
    {"sluit", "S L AY T"},
    {"stoppen", "S T AO P AH N"},
    {"stoppen", "S T AA P AH N"},
    {"stoppen", "S T AH P AH N"},
    {"stoppen", "S T OW P AH N"},
    {"stoppen", "T OW P AH N"},
    {"stop", "S T AO P"},
    {"stop", "S T OW P"},
    {"stop", "S T AA P"},
    {"stop", "T OW P"},
    {"algemeen", "AA L HH AH M EY N"},
    {"algemeen", "AA L K AH M EY N"},
    {"algemeen", "AA L G AH M EY N"},
    {"poorten", "P AO R T AH N"},
    {"poorten", "P OW R T AH N"},
    {"kaart", "K AA R T"},
    {"kaart", "K AA T"},
    {"kaarten", "K AA R T AH N"},
    {"kaarten", "K AA T AH N"},
    {"geluid", "HH AH L AW T"},
    {"geluid", "HH AH L AH IY T"},
    {"geluid", "HH AH L OY T"},
    {"geluid", "K AH L AW T"},
    {"geluid", "HH AH L AY T"},
    {"die", "D IY"},
    {"verzen", "V AH R Z EH N"},
    {"verzen", "F AH R Z EH N"},
    {"diversen", "D IY V EH R S AH N"},
    {"diverse", "D IY V EH R S AH"},
    {"veranderen", "V AH R AA N D ER AH N"},
    {"veranderen", "V ER AA N D ER AH N"},
    {"veranderen", "V AH R AA N D AH R AH N"},
    {"verander", "V AH R AA N D ER"},
    {"verander", "V AH R AA N D AH R"},
    {"verander", "F AH R AA N D AH R"},
    {"verander", "V ER AA N D ER"},
    {"jaar", "Y AA R"},
    {"jaar", "Y AA AH R"},
    {"jaar", "Y AA ER"},
    {"ja", "Y AA"},
    {"mee", "M EY"},
    {"week", "W EY K"},
    {"week", "V EY K"},
    {"neen", "N EY N"},
    {"nee", "N EY"},
    {"nee", "N EY IY"},
};

// The fewest insertions, deletions and substitutions that turn a into b.
qsizetype editDistance(const QStringList& a, const QStringList& b)
{
    std::vector<qsizetype> row(std::size_t(b.size()) + 1);
    for (qsizetype j = 0; j <= b.size(); ++j)
        row[std::size_t(j)] = j;
    for (qsizetype i = 1; i <= a.size(); ++i) {
        qsizetype diagonal = row[0];
        row[0] = i;
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const qsizetype above = row[std::size_t(j)];
            row[std::size_t(j)] =
                std::min({above + 1, row[std::size_t(j - 1)] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row.back();
}

QStringList wordsOf(const QStringList& phrases)
{
    QStringList words;
    for (const QString& phrase : phrases)
        for (const QString& word : phrase.split(u' ', Qt::SkipEmptyParts))
            if (!words.contains(word))
                words << word;
    return words;
}

} // namespace

std::span<const Pronunciation> dutchPronunciations()
{
    return Pronunciations;
}

QStringList grammarPhrases()
{
    return kelvaro::commandPhrases();
}

QString commandGrammar(const QStringList& phrases)
{
    return QStringLiteral("#JSGF V1.0;\ngrammar commands;\npublic <command> = ") +
           phrases.join(QStringLiteral(" | ")) + QStringLiteral(";\n");
}

QString dictionaryText(const QStringList& phrases)
{
    const QStringList words = wordsOf(phrases);
    std::map<QString, int> spellings;
    QString text;
    for (const auto& p : Pronunciations) {
        const QString word = QString::fromLatin1(p.word);
        if (!words.contains(word))
            continue;
        const int n = ++spellings[word];
        text += (n == 1 ? word : QStringLiteral("%1(%2)").arg(word).arg(n)) + u' ' +
                QString::fromLatin1(p.phones) + u'\n';
    }
    return text;
}

QStringList wordsWithoutSpelling(const QStringList& phrases)
{
    QSet<QString> spelled;
    for (const auto& p : Pronunciations)
        spelled.insert(QString::fromLatin1(p.word));
    QStringList missing;
    for (const QString& word : wordsOf(phrases))
        if (!spelled.contains(word))
            missing << word;
    return missing;
}

double phoneMismatch(const QStringList& heardPhones, const QString& phrase)
{
    // Every spelling of the phrase: each spelling of its first word followed
    // by each of the rest (a handful for the longest phrase).
    std::vector<QStringList> spellings{{}};
    for (const QString& word : phrase.split(u' ', Qt::SkipEmptyParts)) {
        std::vector<QStringList> longer;
        for (const auto& p : Pronunciations)
            if (word == QLatin1String(p.word))
                for (const QStringList& start : spellings)
                    longer.push_back(start + QString::fromLatin1(p.phones).split(u' '));
        spellings = std::move(longer);
    }
    double best = std::numeric_limits<double>::infinity();
    for (const QStringList& spelling : spellings)
        if (!spelling.isEmpty())
            best = std::min(best, double(editDistance(heardPhones, spelling)) / double(spelling.size()));
    return best;
}

} // namespace freespeech
