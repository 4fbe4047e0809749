// A window of "another program" for the window directory's tests:
//   caption_window <prefix> <caption> [seconds]
// shows a window with a text box under the caption (announced in the window
// directory of the prefix), prints "ready" once it can be found and
// "edited <escaped text>" whenever typing changes the text box; it ends when
// its standard input closes or after the given seconds.

#include "platform/sockets/LineEscape.h"
#include "platform/windows/LocalWindowDirectory.h"

#include <QApplication>
#include <QLineEdit>
#include <QSocketNotifier>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fputs("usage: caption_window <prefix> <caption> [seconds]\n", stderr);
        return 2;
    }
    platform::LocalWindowDirectory directory(args[1]);

    QWidget window;
    window.setWindowTitle(args[2]);
    auto* entry = new QLineEdit(&window);
    entry->setObjectName(QStringLiteral("Entry"));
    (new QVBoxLayout(&window))->addWidget(entry);
    QObject::connect(entry, &QLineEdit::textEdited, [](const QString& text) {
        std::printf("edited %s\n", qPrintable(platform::escapeLine(text)));
        std::fflush(stdout);
    });
    window.show();
    entry->setFocus();
    directory.announce(&window, args[2]);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[256];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
            app.quit();
    });
    if (args.size() > 3)
        QTimer::singleShot(args[3].toInt() * 1000, &app, &QApplication::quit);

    std::puts("ready");
    std::fflush(stdout);
    return app.exec();
}
