// The settings program as a process on a prefix of its own, driven through
// its automation port as a person would use it.

#include "ProgramDriver.h"
#include "QtPrinters.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>

namespace {

const QString Program = QStringLiteral(TRAKON_BIN_DIR "/src/kelvaro");
// Handed to the program by startProgram; the frame geometry expected in the first test holds for
// this screen size.
const QString Screen640 =
    QStringLiteral("QT_QPA_PLATFORM=offscreen:configfile=" TRAKON_TEST_DATA "/offscreen-640x480.json");

// Positions count from 1, as in the record's fields, while the byte array counts from 0: position
// 36 with "7 " replaces bytes 35 and 36. As many bytes go out as come in, so a text that lies
// within the record leaves its length alone.
void put(QByteArray& record, int position, const char* text)
{
    record.replace(position - 1, int(qstrlen(text)), text);
}

// A record file of 200 bytes as an installation and other programs left it:
// Dutch, sound on, mph, map product 6, with 55 bytes of someone else's past
// the record.
QByteArray installedRecord()
{
    QByteArray b(200, '.');
    // The tail gets changing letters instead of dots, so that a shifted or overwritten tail shows
    // up: byte 145 is 'P' (145 % 26 = 15), and the letters start again at 'A' at byte 156.
    for (int i = 145; i < 200; ++i)
        b[i] = char('A' + i % 26);
    put(b, 5, "0");
    put(b, 6, "1");
    put(b, 10, "2");
    put(b, 12, "1");
    put(b, 15, "1");
    put(b, 20, "0");
    put(b, 22, "1");
    put(b, 31, "1");
    put(b, 32, "1");
    put(b, 33, "5");
    put(b, 35, "0");
    // Texts shorter than their field carry trailing blanks, so that no filler dot stays inside the
    // field: two characters here, five at 60, 80 and 85.
    put(b, 36, "7 ");
    put(b, 38, "1");
    put(b, 40, "2");
    put(b, 42, "0");
    put(b, 51, "12");
    put(b, 60, "9600 ");
    put(b, 66, "1");
    put(b, 69, "8");
    put(b, 70, "1");
    put(b, 71, "1111");
    put(b, 75, "4");
    put(b, 76, "0111");
    put(b, 80, "-15  ");
    put(b, 85, "20   ");
    put(b, 90, "6");
    put(b, 91, "100");
    put(b, 95, "05");
    put(b, 97, "03");
    put(b, 99, "0");
    return b;
}

// The prompts the scenarios below hear; each is a short recording.
const char* const Prompts[] = {"INstart1.WAV", "INcdrom0.WAV", "INcdrom6.WAV", "INfout5.WAV",
                               "INsnel3.WAV",  "IN14400.WAV",  "INtaal2.WAV"};

// Each test gets a fresh fixture, and with it an installation, a program and a prompt count of its
// own. A test calls install before startProgram when the program is to find a record and prompts;
// leaving install out gives the case of a missing installation.
class KelvaroProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo(Program).isExecutable()) << "build the kelvaro program first";
    }

    // Every prompt name gets the same recording in both folders, GELUID for Dutch and SOUND for
    // English, because the tests compare the paths that were played and not the sound.
    void install(const QByteArray& record)
    {
        installation.write(driver::Installation::recordFile(), record);
        QFile recording(TRAKON_TEST_DATA "/prompts/short.wav");
        ASSERT_TRUE(recording.open(QIODevice::ReadOnly));
        const QByteArray sound = recording.readAll();
        for (const char* name : Prompts) {
            installation.write(QStringLiteral("drive_c/TRAKON/GELUID/") + name, sound);
            installation.write(QStringLiteral("drive_c/TRAKON/SOUND/") + name, sound);
        }
    }

    QByteArray recordFile() const { return installation.read(driver::Installation::recordFile()); }

    void startProgram()
    {
        ASSERT_TRUE(program.start(Program, installation, installation.trakonFolder(), {Screen640}));
    }

    // The prompts played since the last call until count of them have come
    // (the port answers already while the start prompts play).
    QStringList awaitPrompts(int count)
    {
        QStringList heard;
        // Each try fetches the full list of prompt events and drops those that earlier calls
        // returned. If fewer than count come in time, the short list is returned and the caller's
        // comparison shows what was missing.
        program.waitFor([&] {
            heard = paths(program.events("prompt")).mid(promptsHeard_);
            return heard.size() >= count;
        });
        // Moves on by what was heard, not by count: if five prompts are there when four were asked
        // for, all five are returned and the next call begins with the sixth.
        promptsHeard_ += heard.size();
        return heard;
    }

    static QStringList paths(const QJsonArray& events)
    {
        QStringList out;
        for (const auto& e : events)
            out << e.toObject().value("path").toString();
        return out;
    }

    // Members are destroyed in reverse order, so the program goes before the installation it works
    // on.
    driver::Installation installation;
    driver::Program program;

private:
    qsizetype promptsHeard_ = 0;
};

} // namespace

TEST_F(KelvaroProgram, EditsAndStopWriteExactlyTheRecordAndKeepTheRest)
{
    const QByteArray before = installedRecord();
    install(before);
    startProgram();

    // Taking the start prompts here also keeps them out of the next awaitPrompts call, which is to
    // see the prompts of the edits alone.
    EXPECT_EQ(awaitPrompts(4),
              (QStringList{"C:\\TRAKON\\GELUID\\INstart1.WAV", "C:\\TRAKON\\GELUID\\INcdrom0.WAV",
                           "C:\\TRAKON\\GELUID\\INcdrom6.WAV", "C:\\TRAKON\\GELUID\\INfout5.WAV"}));
    const QJsonObject form = program.widget("Form1");
    EXPECT_EQ(form.value("text").toString(), "KVL NAVIGATOR - INSTELLINGEN");
    EXPECT_EQ(form.value("bg").toString(), "#404040");
    const QJsonObject vars = program.vars();
    EXPECT_EQ(vars.value("InstallDrive").toString(), "C");
    EXPECT_EQ(vars.value("SpeedUnit").toString(), "2");
    EXPECT_EQ(vars.value("CrossSize").toInt(), 12);
    // The program holds the first 145 bytes as its record; the other 55 of the file are not part
    // of it.
    EXPECT_EQ(vars.value("Record").toString(), QString::fromLatin1(before.left(145)));
    EXPECT_EQ(program.widget("Klokje").value("text").toString(), " 09:05:07");
    EXPECT_EQ(program.widget("Frame100").value("geometry").toArray(), (QJsonArray{0, 0, 633, 433}))
        << "a 640 by 480 screen leaves no room around it";

    // Each edit up to the language button changes one field, checked after STOP: speed unit 2 to
    // 3, GMT offset 7 to 8, correction -15 to -200, port speed 9600 to 14400, cross size 12 to 15,
    // and the first of four flags from 1 to 0.
    program.must("click Scomm1");
    program.must("click COMM_GMT");
    program.must("setvalue HScroll1 0");
    program.must("select TabStrip1 2");
    program.must("click Rate1");
    program.must("select TabStrip1 3");
    program.must("setvalue Slider5 15");
    program.must("select TabStrip1 4");
    program.must("click SNDCheck1");
    program.must("select TabStrip1 1");
    // The language changes last: the prompts of the earlier edits are expected from GELUID, and
    // the one for this click already from SOUND.
    program.must("click Command4");
    EXPECT_EQ(program.widget("SnText").value("text").toString(), " kts");
    EXPECT_EQ(program.widget("Form1").value("text").toString(), "KVL NAVIGATOR - SETTINGS");
    EXPECT_EQ(awaitPrompts(3),
              (QStringList{"C:\\TRAKON\\GELUID\\INsnel3.WAV", "C:\\TRAKON\\GELUID\\IN14400.WAV",
                           "C:\\TRAKON\\SOUND\\INtaal2.WAV"}));

    // This is the STOP button, which writes the record and ends the program, so the file is read
    // only after the exit.
    program.must("click Command6");
    EXPECT_EQ(program.waitForExit(), 0);

    // Starts from the old record, so any byte changed beyond the fields listed here fails the
    // comparison.
    QByteArray expected = before;
    put(expected, 5, "1");      // English
    put(expected, 10, "3");     // knots
    put(expected, 36, "8 ");    // GMT+8
    put(expected, 80, "-200 "); // bar at its left end
    put(expected, 60, "14400");
    put(expected, 51, "15");
    put(expected, 71, "0");
    const QByteArray after = recordFile();
    EXPECT_EQ(after.left(145), expected.left(145));
    EXPECT_EQ(after.mid(145), before.mid(145)) << "the 55 bytes past the record are untouched";
    EXPECT_EQ(after.size(), 200);
}

TEST_F(KelvaroProgram, CloseBoxAsksAndYesLeavesTheFileAsItWas)
{
    const QByteArray before = installedRecord();
    install(before);
    startProgram();
    awaitPrompts(4);
    // Two unsaved edits, so that an unchanged file at the end proves they were dropped.
    program.must("click Scomm1");
    program.must("click COMM_GMT");
    const qsizetype beforeClose = program.mark();

    // The answer is set before the close request, so that it is ready when the question appears.
    program.must("answer no");
    program.must("close");
    // Counting from the mark leaves out any earlier box; exactly one question must have been
    // asked.
    const QJsonArray asked = program.events("messagebox", beforeClose);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].toObject().value("title").toString(), "KVL NAVIGATOR - INSTELLINGEN");
    EXPECT_EQ(asked[0].toObject().value("icon").toString(), "question");
    EXPECT_EQ(asked[0].toObject().value("lines").toArray().first().toString(),
              "Wilt u werkelijk de INSTELLINGEN beeindigen zonder wijzigingen op te slaan?");
    EXPECT_TRUE(program.widget("Form1").value("visible").toBool()) << "No keeps the window";

    program.must("answer yes");
    program.must("close");
    EXPECT_EQ(program.waitForExit(), 0);
    EXPECT_EQ(recordFile(), before) << "byte for byte";
}

TEST_F(KelvaroProgram, TermSignalSavesLikeStop)
{
    install(installedRecord());
    startProgram();
    awaitPrompts(4);
    program.must("click Scomm1");
    program.must("state"); // the click has been handled
    program.terminate();
    EXPECT_EQ(program.waitForExit(), 0);
    // Byte 9 is position 10, the speed unit, which the click moved from 2 to 3.
    EXPECT_EQ(recordFile().mid(9, 1), "3");
    EXPECT_EQ(recordFile().size(), 200);
}

TEST_F(KelvaroProgram, WithoutInstallationItWarnsAndStopCreatesTheRecord)
{
    // No install call here: the program starts on a prefix without a record or prompts.
    startProgram();
    const QJsonArray boxes = program.events("messagebox");
    ASSERT_EQ(boxes.size(), 1);
    const QJsonObject box = boxes[0].toObject();
    EXPECT_EQ(box.value("title").toString(), "TRAKON");
    EXPECT_EQ(box.value("icon").toString(), "error");
    EXPECT_EQ(box.value("lines").toArray().at(4).toString(), "Waarschijnlijk is de software niet      ");
    EXPECT_EQ(program.widget("Form1").value("text").toString(), "KVL NAVIGATOR - SETTINGS");
    EXPECT_EQ(program.widget("SnText").value("text").toString(), "");

    program.must("click Command6");
    EXPECT_EQ(program.waitForExit(), 0);
    const QByteArray record = recordFile();
    // With no older file there is no tail to keep, so the file is the bare record of 145 bytes.
    ASSERT_EQ(record.size(), 145);
    // Bytes 79 to 88 are the two correction fields at positions 80 and 85, each a "0" padded to
    // five characters.
    EXPECT_EQ(record.mid(79, 10), "0    0    ") << "both corrections as the window stored them";
    EXPECT_EQ(record.mid(70, 4), "0000") << "every check-box flag as 0";
}

TEST_F(KelvaroProgram, ASecondStartBringsTheFirstWindowToTheFrontAndEnds)
{
    const QByteArray before = installedRecord();
    install(before);
    startProgram();
    awaitPrompts(4);
    // Left unsaved until the end, so the record file must still equal the old one after the second
    // start, whichever of the two programs might have written it.
    program.must("click Scomm1"); // knots: the first window's change
    const qsizetype beforeSecond = program.mark();

    // Run as a plain process on the same prefix, without an automation port: it is judged by its
    // exit code, its error output and what the first program reports.
    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TRAKON_PREFIX"), installation.root());
    env.insert(QStringLiteral("TRAKON_AUDIO"), QStringLiteral("silent"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("TRAKON_AUTOMATION"));
    second.setProcessEnvironment(env);
    second.start(Program, {});
    ASSERT_TRUE(second.waitForFinished(20000)) << "the second settings program stays";
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(second.readAllStandardError().contains("runs already; its window is brought to the front"));
    EXPECT_EQ(recordFile(), before) << "the second start wrote the record";

    // Waits for the event, as the first program may handle the request only after the second has
    // ended.
    EXPECT_TRUE(program.waitFor([&] { return !program.events("front", beforeSecond).isEmpty(); }))
        << "the first window did not come to the front";
    EXPECT_EQ(program.events("front", beforeSecond)[0].toObject().value("caption").toString(),
              "KVL NAVIGATOR - INSTELLINGEN");

    // STOP comes only after the file was compared, since it writes the first window's change.
    program.must("click Command6");
    EXPECT_EQ(program.waitForExit(), 0);
    EXPECT_EQ(recordFile().mid(9, 1), "3") << "the first window's change was saved";
}
