/*
 * Shows modal Qt boxes and a file dialog and waits in exec until the user closes them. Each of the
 * three first makes sure the translator is installed, because Qt fetches labels while it builds a
 * dialog. For opening a file, the start folder is turned into a host path and the filter into Qt's
 * form on the way in, and the chosen file into a DOS path on the way out.
 */
#include "platform/dialogs/QtDialogs.h"

#include "platform/Platform.h"
#include "platform/dialogs/DialogTranslator.h"
#include "platform/dialogs/FileFilter.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace platform {

namespace {

QMessageBox::Icon qtIcon(Dialogs::Icon icon)
{
    switch (icon) {
    case Dialogs::Icon::Error:
        return QMessageBox::Critical;
    case Dialogs::Icon::Question:
        return QMessageBox::Question;
    case Dialogs::Icon::Info:
        break;
    }
    return QMessageBox::Information;
}

// The host folder a dialog starts in: the DOS start folder, else the DOS
// current directory, else wherever Qt starts.
QString hostStartFolder(const QString& startFolder)
{
    if (!hasPlatform() || !platform().files)
        return {};
    const DosFileSystem& files = *platform().files;
    for (const QString& dos : {startFolder, files.currentDirectory()}) {
        if (dos.isEmpty())
            continue;
        // toHost also gives a path for a folder that does not exist, so isDir decides whether to
        // go on to the next candidate.
        const auto host = files.toHost(dos);
        if (host && QFileInfo(*host).isDir())
            return *host;
    }
    return {};
}

} // namespace

// The lambda calls language() at each lookup, so a setLanguage made after construction still takes
// effect.
QtDialogs::QtDialogs() : translator_(std::make_unique<DialogTranslator>([this] { return language(); })) {}

QtDialogs::~QtDialogs()
{
    // The application may already be gone when this object is destroyed.
    if (installed_ && QCoreApplication::instance())
        QCoreApplication::removeTranslator(translator_.get());
}

void QtDialogs::translateDialogs()
{
    // Without an application installed_ stays false, so a later call tries again.
    if (installed_ || !QCoreApplication::instance())
        return;
    QCoreApplication::installTranslator(translator_.get());
    installed_ = true;
}

void QtDialogs::message(const QString& title, const QStringList& lines, Icon icon)
{
    translateDialogs();
    // The beep has to come before exec, which returns only once the box is closed.
    if (icon == Icon::Error)
        beep();
    QMessageBox box(qtIcon(icon), title, joinLines(lines), QMessageBox::Ok, QApplication::activeWindow());
    // Otherwise Qt guesses the format, and a line containing tags could be shown as rich text.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool QtDialogs::askYesNo(const QString& title, const QStringList& lines)
{
    translateDialogs();
    QMessageBox box(QMessageBox::Question, title, joinLines(lines), QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    // Any result other than Yes counts as no.
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> QtDialogs::openFile(const QString& title, const QString& filter,
                                           const QString& startFolder)
{
    translateDialogs();
    QFileDialog dialog(QApplication::activeWindow(), title, hostStartFolder(startFolder),
                       toQtFileFilter(filter));
    // Qt's own dialog: the desktop's would speak the desktop's language.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile would refuse a typed name that does not exist.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // Without the file view the choice has no DOS name the caller could use.
    if (!hasPlatform() || !platform().files)
        return std::nullopt;
    return platform().files->toDos(dialog.selectedFiles().first());
}

void QtDialogs::beep()
{
    QApplication::beep();
}

} // namespace platform
