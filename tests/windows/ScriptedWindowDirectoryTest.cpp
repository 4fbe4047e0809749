/*
 * Checks the directory that tests use in place of real lookups: captions are set by hand or
 * announced with a window, and lookups and typed texts are recorded for the test to read.
 */
#include "platform/windows/ScriptedWindowDirectory.h"

#include "QtPrinters.h"
#include "TestApplication.h"

#include <gtest/gtest.h>

#include <memory>

TEST(ScriptedWindowDirectory, CountsAnnouncedWindowsWhileShownAndRecordsLookups)
{
    testApplication();
    platform::ScriptedWindowDirectory directory;
    const QString dictation = QStringLiteral("FreeSpeech - Dicteermodus");
    const QString settings = QStringLiteral("KVL NAVIGATOR - SETTINGS");

    directory.setWindow(dictation);
    EXPECT_TRUE(directory.windowExists(dictation));
    directory.setWindow(dictation, false);
    EXPECT_FALSE(directory.windowExists(dictation));
    // The lookup that found nothing counts too.
    EXPECT_EQ(directory.lookups(dictation), 2);

    auto window = std::make_unique<QWidget>();
    directory.announce(window.get(), settings);
    EXPECT_FALSE(directory.windowExists(settings)) << "not shown yet";
    window->show();
    EXPECT_TRUE(directory.windowExists(settings));
    EXPECT_EQ(directory.announcedCaption(window.get()), settings);
    EXPECT_TRUE(directory.typeInto(settings, QStringLiteral("ja")));
    window.reset();
    EXPECT_FALSE(directory.windowExists(settings)) << "a destroyed window is gone";
    EXPECT_FALSE(directory.typeInto(settings, QStringLiteral("nee")));
    // The second text is recorded although typeInto returned false, so typed() lists attempts, not
    // successes.
    EXPECT_EQ(directory.typed(), (std::vector<platform::ScriptedWindowDirectory::Typed>{
                                     {settings, QStringLiteral("ja")}, {settings, QStringLiteral("nee")}}));
    // The three are the windowExists calls before showing, while shown and after destruction; the
    // two typeInto calls add none.
    EXPECT_EQ(directory.lookups(settings), 3) << "typing is no lookup";
}
