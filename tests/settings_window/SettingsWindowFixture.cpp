/*
 * Builds the record a settings window test starts from, brings the window up on it and reads back
 * what it shows, stores and plays. A test first adjusts a sample record with put(), then calls
 * start(), which creates the form that click(), boxText() and recordText() work on. Positions
 * count from 1 throughout, as in the record.
 */
#include "SettingsWindowFixture.h"

#include <QAbstractButton>
#include <QLineEdit>

QByteArray SettingsWindowTest::sampleRecord(int length)
{
    QByteArray b(length, '#');
    put(b, 5, "0");      // Language: Dutch
    put(b, 6, "1");      // AutoMapSearch on
    put(b, 10, "2");     // mph
    put(b, 12, "1");     // long line
    put(b, 15, "1");     // WGS84
    put(b, 20, "2");     // log-off
    put(b, 22, "3");     // bottom
    put(b, 31, "2");     // large keyboard
    put(b, 32, "3");     // fancy menus
    put(b, 33, "5");     // route play speed
    put(b, 35, "0");     // colour
    put(b, 36, "7 ");    // GMT+7
    put(b, 38, "1");     // save routes
    put(b, 40, "2");     // COM2
    put(b, 42, "0");     // own route log
    put(b, 51, "12");    // cross size
    put(b, 60, "9600 "); // baud
    put(b, 66, "1");
    put(b, 69, "8");
    put(b, 70, "1");    // sound on
    put(b, 71, "1x01"); // speed, heading (invalid), position, warning
    put(b, 75, "7");    // speech speed
    put(b, 76, "0110");
    put(b, 80, "-15  ");
    put(b, 85, "20   ");
    put(b, 90, "6"); // map product 6
    put(b, 91, "101");
    put(b, 95, "04");
    put(b, 97, "09");
    put(b, 99, "1");
    return b;
}

void SettingsWindowTest::put(QByteArray& record, int position, const char* text)
{
    // Overwrites as many bytes as the text has, so the record keeps its length while the text fits
    // inside it. A shorter value needs its trailing blanks: "20   " at 85 covers indexes 84 to 88,
    // whereas "20" would leave three old bytes behind it.
    record.replace(position - 1, int(qstrlen(text)), text);
}

void SettingsWindowTest::start(const QByteArray& record, const QString& path)
{
    if (!record.isEmpty())
        platform.writeFile(path, record);
    form = std::make_unique<kelvaro::Form1>(platform::platform());
    // Set before the form starts, so that an ending during start-up is recorded too.
    form->setEnding([this](int code) { endings.push_back(code); });
    form->start();
}

QString SettingsWindowTest::boxText(const char* name) const
{
    auto* box = w<QLineEdit>(name);
    return box ? box->text() : QString();
}

void SettingsWindowTest::click(const char* name) const
{
    if (auto* button = w<QAbstractButton>(name))
        button->click();
}

QString SettingsWindowTest::recordText(int position, int width) const
{
    return form->working().record().text(position, width);
}

QStringList SettingsWindowTest::spokenWithFolder()
{
    const QStringList all = platform.wave->played();
    const QStringList fresh = all.mid(playedSeen_);
    // spoken() reads through this method, so both share one mark and a prompt returned by either
    // is not returned again.
    playedSeen_ = int(all.size());
    return fresh;
}

QStringList SettingsWindowTest::spoken()
{
    QStringList names;
    for (const QString& path : spokenWithFolder())
        names << path.section(u'\\', -1);
    return names;
}
