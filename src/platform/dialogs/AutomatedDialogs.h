#pragma once
// The dialogs under automation, and the scripted dialogs of unit tests:
// nothing is shown. Each box and dialog is answered at once from the
// installed platform's AutomationState and journalled:
//   message    `messagebox` {title, icon, lines, answer "ok"}; a warning
//              (Error icon) journals its `beep` first
//   askYesNo   `messagebox` {..., answer "yes" or "no"}
//   openFile   `filedialog` {title, folder (the DOS start folder), filter,
//              answer: DOS path or ""}
//   beep       `beep`
// Boxes take the front of `answers` (without one, their first button: OK,
// Yes). A box answers only with its own buttons: any answer closes an OK
// box with OK; on a Yes/No box "ok" counts as Yes and "cancel" as No.
// File dialogs take the front of `files`: a path in DOS form (a relative
// one taken from the DOS current directory) or host form (starting with
// "/"), or nothing, which cancels; nothing queued cancels too.

#include "platform/dialogs/Dialogs.h"

namespace platform {

class AutomatedDialogs : public Dialogs {
public:
    void message(const QString& title, const QStringList& lines, Icon icon) override;
    bool askYesNo(const QString& title, const QStringList& lines) override;
    std::optional<QString> openFile(const QString& title, const QString& filter,
                                    const QString& startFolder) override;
    void beep() override;
};

} // namespace platform
