#pragma once
// The dialogs a person sees: Qt message boxes (the title, the lines joined
// by CR LF as plain text, the icon, OK or Yes/No) and the file-open dialog,
// whose start folder and result go between DOS and host form through the
// installed platform's file view. All are modal over the active window.
// Warnings (Error icon) beep first.

#include "platform/dialogs/Dialogs.h"

namespace platform {

class DialogTranslator;

// The dialogs speak the program's language (see DialogTranslator), also
// where the desktop would put its own file dialog in its own language.
class QtDialogs : public Dialogs {
public:
    QtDialogs();
    ~QtDialogs() override;
    void message(const QString& title, const QStringList& lines, Icon icon) override;
    bool askYesNo(const QString& title, const QStringList& lines) override;
    // Any file name may be typed, also one that does not exist: the caller
    // checks it, as the programs do.
    std::optional<QString> openFile(const QString& title, const QString& filter,
                                    const QString& startFolder) override;
    void beep() override;

private:
    // Installed on the application before the first dialog is made.
    void translateDialogs();

    std::unique_ptr<DialogTranslator> translator_;
    bool installed_ = false;
};

} // namespace platform
