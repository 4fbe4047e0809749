/*
 * Answers message boxes, questions and file dialogs at once from the queues in AutomationState,
 * without opening a window, and writes each to the journal with the answer it got. Each call uses
 * up at most one queued entry, so answers must be queued in the order in which the boxes will come
 * up.
 */
#include "platform/dialogs/AutomatedDialogs.h"

#include "platform/Platform.h"

#include <QJsonArray>
#include <array>
#include <utility>

namespace platform {

namespace {

constexpr std::array<std::pair<Dialogs::Icon, const char*>, 3> IconNames{{
    {Dialogs::Icon::Error, "error"},
    {Dialogs::Icon::Info, "info"},
    {Dialogs::Icon::Question, "question"},
}};

// A queued answer and what a Yes/No box makes of it.
struct YesNoRow {
    // Ok counts as yes and Cancel as no, so a question accepts any of the four answers.
    Dialogs::Answer queued;
    bool yes;
};
constexpr std::array<YesNoRow, 4> YesNoAnswers{{
    {Dialogs::Answer::Yes, true},
    {Dialogs::Answer::Ok, true},
    {Dialogs::Answer::No, false},
    {Dialogs::Answer::Cancel, false},
}};

QString iconName(Dialogs::Icon icon)
{
    for (const auto& [value, name] : IconNames)
        if (value == icon)
            return QString::fromLatin1(name);
    return {};
}

// Without a platform the entry is dropped, so the dialogs can still be called then.
void journal(const QString& type, QJsonObject fields = {})
{
    if (hasPlatform())
        platform().journal.record(type, std::move(fields));
}

// The member pointer selects the queue. For files the result is an optional within an optional:
// the outer one is empty when nothing is queued, the inner one when the queued entry names no
// file.
template <typename T> std::optional<T> takeFront(std::deque<T> AutomationState::*queue)
{
    if (!hasPlatform() || (platform().automation.*queue).empty())
        return std::nullopt;
    T front = std::move((platform().automation.*queue).front());
    (platform().automation.*queue).pop_front();
    return front;
}

void journalBox(const QString& title, Dialogs::Icon icon, const QStringList& lines, const char* answer)
{
    journal(QStringLiteral("messagebox"), {{QStringLiteral("title"), title},
                                           {QStringLiteral("icon"), iconName(icon)},
                                           {QStringLiteral("lines"), QJsonArray::fromStringList(lines)},
                                           {QStringLiteral("answer"), QString::fromLatin1(answer)}});
}

// The DOS form of a queued file answer.
std::optional<QString> dosForm(const QString& path)
{
    // Without a file system the path cannot be converted, and openFile then returns nothing, as
    // for a cancelled dialog.
    if (!hasPlatform() || !platform().files)
        return std::nullopt;
    const DosFileSystem& files = *platform().files;
    if (path.startsWith(u'/'))
        return files.toDos(path);
    return files.absolute(path);
}

} // namespace

void AutomatedDialogs::message(const QString& title, const QStringList& lines, Icon icon)
{
    // The beep is journalled ahead of its box.
    if (icon == Icon::Error)
        beep();
    // The entry is used up though its value is ignored. With Yes and No queued, a message followed
    // by a question leaves No for the question.
    takeFront(&AutomationState::answers);
    journalBox(title, icon, lines, "ok");
}

bool AutomatedDialogs::askYesNo(const QString& title, const QStringList& lines)
{
    // Stays yes when nothing is queued.
    bool yes = true;
    if (const auto queued = takeFront(&AutomationState::answers))
        for (const auto& row : YesNoAnswers)
            if (row.queued == *queued)
                yes = row.yes;
    journalBox(title, Icon::Question, lines, yes ? "yes" : "no");
    return yes;
}

std::optional<QString> AutomatedDialogs::openFile(const QString& title, const QString& filter,
                                                  const QString& startFolder)
{
    std::optional<QString> chosen;
    // The entry is taken off the queue even when it holds no path; an empty queue, an entry
    // without a path and an empty path all leave chosen unset.
    if (const auto queued = takeFront(&AutomationState::files); queued && *queued && !(*queued)->isEmpty())
        chosen = dosForm(**queued);
    // A dialog that chose nothing is journalled with an empty answer.
    journal(QStringLiteral("filedialog"), {{QStringLiteral("title"), title},
                                           {QStringLiteral("folder"), startFolder},
                                           {QStringLiteral("filter"), filter},
                                           {QStringLiteral("answer"), chosen.value_or(QString())}});
    return chosen;
}

void AutomatedDialogs::beep()
{
    // Makes no sound; the journal entry stands in for it.
    journal(QStringLiteral("beep"));
}

} // namespace platform
