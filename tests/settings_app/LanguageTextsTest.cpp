/*
 * Checks the texts the settings program shows in Dutch and English: the choice of language from a
 * record field, the window and tab captions, the table of widget captions and the wording of the
 * messages. The expected strings are compared character by character, so odd spellings and blanks
 * count.
 */
#include "settings_app/LanguageTexts.h"
#include "settings/ProgramContract.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace kelvaro;

TEST(LanguageTexts, OnlyZeroIsDutch)
{
    struct Case {
        const char* field;
        Language language;
        const char* why;
    };
    const Case cases[] = {
        {"0", Language::Dutch, "Dutch"},
        {"1", Language::English, "English"},
        {"2", Language::English, "any other character is English"},
        {"", Language::English, "no record read: English"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(languageOf(QString::fromLatin1(c.field)), c.language) << c.why;
    }
    EXPECT_EQ(settings::settingsWindowCaption(Language::Dutch), "KVL NAVIGATOR - INSTELLINGEN");
    EXPECT_EQ(settings::settingsWindowCaption(Language::English), "KVL NAVIGATOR - SETTINGS");
    EXPECT_EQ(tabTexts(Language::English).at(2), "Map's");
}

TEST(LanguageTexts, EveryCaptionHasBothWordingsAndNoWidgetIsListedTwice)
{
    // Collects the widget names as the loop goes, first to catch duplicates, then to show that the
    // fixed widgets below are absent from the table.
    QStringList seen;
    for (const auto& t : languageTexts()) {
        const QString widget = QString::fromLatin1(t.widget);
        EXPECT_FALSE(seen.contains(widget)) << t.widget;
        seen << widget;
        // qstrlen gives 0 for a null pointer too, so a missing wording fails here just as an empty
        // one does.
        EXPECT_GT(qstrlen(t.dutch), 0u) << t.widget;
        EXPECT_GT(qstrlen(t.english), 0u) << t.widget;
    }
    for (const char* fixed : {"SNDCheck5", "KCommand1", "Command6", "Command2", "Rate1", "COMM_GMT"})
        EXPECT_FALSE(seen.contains(QString::fromLatin1(fixed)))
            << fixed << " keeps its caption in both languages";
}

TEST(LanguageTexts, MessagesKeepTheirExactLines)
{
    const QStringList install = installationMessage();
    // Must be an ASSERT: the indexing below would run out of range on a shorter list.
    ASSERT_EQ(install.size(), 7);
    EXPECT_EQ(install[4], "Waarschijnlijk is de software niet" + QString(6, u' ')) << "six trailing blanks";
    EXPECT_EQ(install[1], "");
    EXPECT_EQ(closeQuestion(Language::English).last(),
              "(Press the 'STOP' button to exit WITH saving the changed settings).");
    EXPECT_EQ(closeQuestion(Language::Dutch).first(),
              "Wilt u werkelijk de INSTELLINGEN beeindigen zonder wijzigingen op te slaan?");
}
