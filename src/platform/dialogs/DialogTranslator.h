#pragma once
// The words of Qt's own dialogs (the file dialog's labels, buttons and
// columns, the standard buttons of message boxes) in the program's
// language rather than the desktop's: the programs switch between Dutch and
// English by their settings, and Qt's translation files are not part of the
// installation. Installed on the application while the real dialogs are in
// use; it asks the language each time a dialog is made, so a change of the
// setting shows in the next dialog.

#include <QTranslator>
#include <functional>

namespace platform {

class DialogTranslator : public QTranslator {
public:
    // language: the Language setting now ("0" Dutch, else English).
    explicit DialogTranslator(std::function<QString()> language);

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override;
    bool isEmpty() const override { return false; }

private:
    std::function<QString()> language_;
};

} // namespace platform
