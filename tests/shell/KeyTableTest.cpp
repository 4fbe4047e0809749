/*
 * Looks keys up in the table of keyboard commands and checks the status texts that go with them. A
 * row is found by its character, in either case for letters, and by a condition on the context:
 * whether a mode runs and how far the X and Y corrections have gone. The answer is a pointer to
 * the row, or null when none applies.
 */
#include "navigator/shell/window/KeyTable.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>
#include <optional>

using namespace shell;

TEST(KeyTable, EachKeyFindsItsRowUnderItsCondition)
{
    struct Row {
        char16_t key;
        KeyContext context;
        // Empty means that no row may be found. That differs from KeyCommand::Nothing, where a row
        // is found and its command is to do nothing.
        std::optional<KeyCommand> command;
        int argument;
        const char* reason;
    };
    // The fields are whether a mode runs, the X correction and the Y correction. Both corrections
    // lie well within -800 to 800, so no limit interferes.
    const KeyContext idle{false, 20, 50};
    const KeyContext moving{true, 20, 50};
    // Corrections move in steps of 20 and a step is refused at the limit it would pass: at 780 O
    // still leads to 800, at 800 it finds no row, while W from there goes back to 780.
    const Row rows[] = {
        {27, idle, KeyCommand::EndProgram, 0, "Escape always ends"},
        {u'O', idle, KeyCommand::CorrectX, 20, "O moves X east"},
        {u'o', idle, KeyCommand::CorrectX, 20, "letters act in either case"},
        {u'O', {false, 780, 0}, KeyCommand::CorrectX, 20, "780 may still step to 800"},
        {u'O', {false, 800, 0}, std::nullopt, 0, "O at 800 does nothing"},
        {u'W', {false, -800, 0}, std::nullopt, 0, "W at -800 does nothing"},
        {u'w', {false, 800, 0}, KeyCommand::CorrectX, -20, "W at 800 steps back"},
        {u'N', {false, 0, 800}, std::nullopt, 0, "N at 800 does nothing"},
        {u'n', idle, KeyCommand::CorrectY, 20, "N moves Y north"},
        {u'Z', {false, 0, -780}, KeyCommand::CorrectY, -20, "Z down to -800"},
        {u'Z', {false, 0, -800}, std::nullopt, 0, "Z at -800 does nothing"},
        {u'g', idle, KeyCommand::ToggleSound, 0, "G switches sound"},
        {u'I', idle, KeyCommand::ZoomIn, 0, "I zooms in, also without a mode"},
        {u'u', moving, KeyCommand::ZoomOut, 0, "U zooms out"},
        {u'0', idle, KeyCommand::Nothing, 0, "digits without a mode are left for the boxes"},
        {u'7', idle, KeyCommand::Nothing, 0, "digits without a mode are left for the boxes"},
        {u'0', moving, KeyCommand::ZoomOutFull, 0, "0 in a mode zooms out fully"},
        {u'3', moving, KeyCommand::ZoomToDigit, 0, "a digit in a mode zooms to its level"},
        {u'9', moving, KeyCommand::ZoomToDigit, 0, "9 asks for a level above 5"},
        {u'k', idle, KeyCommand::SetSpeedUnit, 1, "K is kmh"},
        {u'M', idle, KeyCommand::SetSpeedUnit, 2, "M is mph"},
        {u't', idle, KeyCommand::SetSpeedUnit, 3, "T is kts"},
        {u'L', moving, KeyCommand::ShowInterval, 2, "L shows 2 seconds"},
        {u'r', idle, KeyCommand::ShowInterval, 4, "R shows 4 seconds"},
        {u'X', idle, std::nullopt, 0, "a key of no row"},
        {u' ', idle, std::nullopt, 0, "a blank"},
        {13, idle, std::nullopt, 0, "Enter"},
    };
    for (const auto& row : rows) {
        const KeyRow* found = findKeyRow(QChar(row.key), row.context);
        // Fails both for a row that is missing and for one that should not be there, before the
        // pointer is used.
        ASSERT_EQ(found != nullptr, row.command.has_value()) << row.reason;
        if (found) {
            EXPECT_EQ(found->command, *row.command) << row.reason;
            EXPECT_EQ(found->argument, row.argument) << row.reason;
        }
    }
}

TEST(KeyTable, StatusTexts)
{
    EXPECT_EQ(correctionStatus(40, -20), "Xcor.= 40 ; Ycor.= -20");
    EXPECT_EQ(correctionStatus(800, 0), "Xcor.= 800 ; Ycor.= 0");
    EXPECT_EQ(intervalStatus(2), " Interval:2 sec.");
    EXPECT_EQ(intervalStatus(4), " Interval:4 sec.");
}
