/*
 * Sets up a complete platform for a test and takes it down again, with files in a temporary folder
 * and scripted services in place of the real ones. The constructor keeps plain pointers to the
 * scripted services and hands their ownership to the installed platform. File access and message
 * boxes then go through that installed platform, so what a test writes or reads is what the
 * program sees.
 */
#include "TestPlatform.h"

#include "TestApplication.h"

#include "platform/AutomatedDialogs.h"

#include <QJsonArray>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <gtest/gtest.h>

void TestWaveDevice::play()
{
    ScriptedWaveDevice::play();
    // A play that did not start, for instance after a failed open, is not listed and gets no timer
    // to end it.
    if (!isPlaying())
        return;
    played_ << openFile();
    // Called before completes is read, so a callback can still decide whether this very play ends
    // by itself.
    if (onPlay)
        onPlay(openFile());
    if (!completes)
        return;
    // Only this play may be finished by its timer, not one started later.
    const int play = ++plays_;
    QTimer::singleShot(0, this, [this, play] {
        if (play == plays_)
            finish(Successful);
    });
}

TestPlatform::TestPlatform()
{
    testApplication();
    auto services = std::make_unique<platform::Platform>();
    services->programName = QStringLiteral("kelvaro");
    services->files = std::make_unique<platform::DosFileSystem>(prefix_.path());
    auto wave = std::make_unique<TestWaveDevice>();
    auto windows = std::make_unique<platform::ScriptedWindowDirectory>();
    auto clock = std::make_unique<platform::ScriptedClock>(QDateTime(QDate(2026, 2, 3), QTime(9, 5, 7)));
    auto desktop = std::make_unique<platform::ScriptedDesktop>(QSize(1024, 768));
    // The pointers are taken before the moves below, which leave the local unique_ptrs empty. The
    // locals hide the members of the same name, hence this->.
    this->wave = wave.get();
    this->windows = windows.get();
    this->clock = clock.get();
    this->desktop = desktop.get();
    services->wave = std::move(wave);
    services->dialogs = std::make_unique<platform::AutomatedDialogs>();
    services->windows = std::move(windows);
    services->clock = std::move(clock);
    services->desktop = std::move(desktop);
    QDir(prefix_.path()).mkpath(QStringLiteral("drive_c"));
    platform::installPlatform(std::move(services));
}

TestPlatform::~TestPlatform()
{
    // Runs before the members are destroyed, so the platform is uninstalled while its temporary
    // folder still exists.
    platform::uninstallPlatform();
}

QString TestPlatform::hostPath(const QString& dosPath) const
{
    return platform::platform().files->toHost(dosPath).value_or(QString());
}

void TestPlatform::writeFile(const QString& dosPath, const QByteArray& bytes) const
{
    const QString host = hostPath(dosPath);
    QDir().mkpath(QFileInfo(host).path());
    QFile file(host);
    // A failed assertion leaves only this function; the calling test runs on without the file.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << host.toStdString();
    file.write(bytes);
}

std::optional<QByteArray> TestPlatform::readFile(const QString& dosPath) const
{
    return platform::platform().files->read(dosPath);
}

const std::vector<TestPlatform::Box>& TestPlatform::boxes()
{
    for (const auto& value : platform::platform().journal.take()) {
        const QJsonObject event = value.toObject();
        if (event.value("type").toString() != u"messagebox")
            continue;
        QStringList lines;
        for (const auto& line : event.value("lines").toArray())
            lines << line.toString();
        // Boxes are added to those found by earlier calls, so the result covers the whole test.
        // The list can grow on the next call, so copy a Box that has to last.
        boxes_.push_back({event.value("title").toString(), event.value("icon").toString(),
                          event.value("answer").toString(), lines});
    }
    return boxes_;
}

void TestPlatform::answer(platform::Dialogs::Answer answer)
{
    platform::platform().automation.answers.push_back(answer);
}
