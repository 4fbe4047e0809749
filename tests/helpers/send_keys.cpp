// Sends one key sequence to the hot-key listener of a prefix and ends at
// once, without running an event loop:   send_keys <prefix> <keys>

#include "platform/keys/LocalKeySender.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fputs("usage: send_keys <prefix> <keys>\n", stderr);
        return 2;
    }
    platform::LocalKeySender(args[1]).sendKeys(args[2]);
    return 0;
}
