#pragma once
// A started settings window on the scripted platform, with a record file made
// for the test and the program's ending recorded instead of done.

#include "settings_app/Form1.h"

#include "ScriptedPlatform.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

class SettingsWindowTest : public ::testing::Test {
protected:
    static inline const QString RecordPath = QStringLiteral("C:\\WINDOWS\\QUIMBLE.DLL");

    // A record as an installation writes it: Dutch, mph, map product 6,
    // corrections -15 and 20, and a blank-padded filler of '#'.
    static QByteArray sampleRecord(int length = 145);
    // Puts text at a 1-based position of a record.
    static void put(QByteArray& record, int position, const char* text);

    // Writes the record file (none when record is empty) and starts the window.
    void start(const QByteArray& record, const QString& path = RecordPath);

    template <typename T> T* w(const char* name) const
    {
        T* found = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QString boxText(const char* name) const;
    void click(const char* name) const;
    // The record in memory, positions position .. position+width-1.
    QString recordText(int position, int width) const;
    // The files played since the last call, without their folder.
    QStringList spoken();
    QStringList spokenWithFolder();

    ScriptedPlatform platform{QStringLiteral("kelvaro")};
    std::unique_ptr<kelvaro::Form1> form;
    std::vector<int> endings;

private:
    int playedSeen_ = 0;
};
