#pragma once
// Message boxes and the file-open dialog. The real form shows Qt dialogs;
// under automation nothing is shown: each box and dialog is journalled and
// answered at once from the answers the test gave (AUTOMATION.md).

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace platform {

class Dialogs {
public:
    enum class Icon { Error, Info, Question };
    enum class Answer { Ok, Yes, No, Cancel };

    virtual ~Dialogs() = default;

    // A modal box: the title, the lines joined by CR LF, the icon and an OK
    // button. Warnings (Error icon) beep first.
    virtual void message(const QString& title, const QStringList& lines, Icon icon) = 0;
    // A modal Yes/No question; true for Yes.
    virtual bool askYesNo(const QString& title, const QStringList& lines) = 0;
    // The file-open dialog. filter is "Description|*.ext|Description|*.ext";
    // startFolder a DOS folder. The chosen file as a DOS path, nothing when
    // cancelled.
    virtual std::optional<QString> openFile(const QString& title, const QString& filter,
                                            const QString& startFolder) = 0;
    // The system beep.
    virtual void beep() = 0;

    // Where the dialogs' own words (buttons, labels) take their language
    // from: the program's Language setting as it is now ("0" Dutch, else
    // English). English until set.
    void setLanguage(std::function<QString()> language) { language_ = std::move(language); }
    QString language() const { return language_ ? language_() : QString(); }

private:
    std::function<QString()> language_;
};

// The text of a box as the system joins it.
QString joinLines(const QStringList& lines);

// The dialogs of a program: journalled and answered by the test under
// automation (TRAKON_AUTOMATION), else shown.
std::unique_ptr<Dialogs> createDialogs(bool automated);

} // namespace platform
