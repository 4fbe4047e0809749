// A stand-in for the settings program, started by the navigator's SETUP as
// "Kelvaro.EXE" in whole-program tests. It shows a window with the settings
// program's caption in the language of the settings record (announced in
// the window directory of $TRAKON_PREFIX), keeps it for
// $STANDIN_SECONDS seconds (default 12), then writes the bytes of the host
// file $STANDIN_RECORD (when given) as the new settings record on C, closes
// its window and ends, as the settings program does at its STOP.

#include "platform/files/DosFileSystem.h"
#include "platform/windows/LocalWindowDirectory.h"
#include "settings/ProgramContract.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const platform::DosFileSystem files(platform::DosFileSystem::defaultPrefix());
    platform::LocalWindowDirectory directory(files.prefix());
    const QString recordPath = QStringLiteral("C:\\WINDOWS\\QUIMBLE.DLL");

    const QByteArray record = files.read(recordPath).value_or(QByteArray());
    const bool dutch = record.size() >= 5 && record.at(4) == '0';
    const QString caption =
        settings::settingsWindowCaption(dutch ? text::Language::Dutch : text::Language::English);

    QLabel window(QStringLiteral("settings"));
    window.setWindowTitle(caption);
    window.show();
    directory.announce(&window, caption);

    const int seconds =
        qEnvironmentVariableIsSet("STANDIN_SECONDS") ? qEnvironmentVariableIntValue("STANDIN_SECONDS") : 12;
    QTimer::singleShot(seconds * 1000, &app, [&] {
        const QString replacement = qEnvironmentVariable("STANDIN_RECORD");
        if (!replacement.isEmpty()) {
            QFile source(replacement);
            if (source.open(QIODevice::ReadOnly))
                files.writeWhole(recordPath, source.readAll());
        }
        directory.withdraw(&window);
        window.close();
        app.quit();
    });
    return app.exec();
}
