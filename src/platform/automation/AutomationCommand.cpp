/*
 * Turns one line of client text into a typed command or a message saying why it cannot, without
 * touching any widget. The first word picks a row of the command table, and the row's shape
 * decides how the argument reader consumes the rest, strictly left to right. Shapes that end in
 * free text or a path return from their own case, because they take the whole remainder; the
 * others leave the switch for a shared check that nothing is left over. Whether a named widget
 * exists or a number suits it is not decided here but by the port.
 */
#include "platform/automation/AutomationCommand.h"

#include "platform/sockets/LineEscape.h"

namespace platform {

namespace {

using Kind = AutomationCommand::Kind;

// What follows the command word.
enum class Shape {
    Nothing,         // state
    Name,            // click NAME
    NamePoint,       // pointer NAME X Y
    NamePointButton, // mouse NAME X Y B
    NameText,        // settext NAME TEXT (escaped, may be empty)
    NamePath,        // grab NAME PATH
    NameNumber,      // setvalue NAME N
    Keys,            // key KEYS
    AnswerWord,      // answer A
    OptionalPath,    // file [PATH]
};

// Kind and shape are kept apart so that commands with like arguments, such as setvalue and select,
// share one parsing case.
struct CommandRow {
    const char* word;
    Kind kind;
    Shape shape;
    const char* usage;
};

const CommandRow commandRows[] = {
    {"state", Kind::State, Shape::Nothing, "state"},
    {"click", Kind::Click, Shape::Name, "click NAME"},
    {"dblclick", Kind::DoubleClick, Shape::Name, "dblclick NAME"},
    {"mouse", Kind::Mouse, Shape::NamePointButton, "mouse NAME X Y B"},
    {"pointer", Kind::Pointer, Shape::NamePoint, "pointer NAME X Y"},
    {"settext", Kind::SetText, Shape::NameText, "settext NAME TEXT"},
    {"key", Kind::Key, Shape::Keys, "key KEYS"},
    {"setvalue", Kind::SetValue, Shape::NameNumber, "setvalue NAME N"},
    {"select", Kind::Select, Shape::NameNumber, "select NAME N"},
    {"answer", Kind::Answer, Shape::AnswerWord, "answer A"},
    {"file", Kind::File, Shape::OptionalPath, "file PATH"},
    {"grab", Kind::Grab, Shape::NamePath, "grab NAME PATH"},
    {"events", Kind::Events, Shape::Nothing, "events"},
    {"close", Kind::Close, Shape::Nothing, "close"},
};

struct AnswerRow {
    const char* word;
    Dialogs::Answer answer;
};

const AnswerRow answerRows[] = {
    {"ok", Dialogs::Answer::Ok},
    {"yes", Dialogs::Answer::Yes},
    {"no", Dialogs::Answer::No},
    {"cancel", Dialogs::Answer::Cancel},
};

struct ButtonRow {
    int code;
    Qt::MouseButton button;
};

// Codes are compared whole, not as bits: 3 matches no row and is refused, so a command carries
// exactly one button.
const ButtonRow buttonRows[] = {
    {1, Qt::LeftButton},
    {2, Qt::RightButton},
    {4, Qt::MiddleButton},
};

// Reads the arguments left to right.
class Arguments {
public:
    // Holds only a view, so the string passed in must outlive this object; the words handed out
    // are copies.
    explicit Arguments(QStringView rest) : rest_(rest) {}

    // The next blank-separated word; empty when there is none.
    QString word()
    {
        // Blanks are skipped before a word, never after it, so the separating blank is still there
        // for rest() to drop. Only the space separates; a tab becomes part of the word.
        while (!rest_.isEmpty() && rest_.front() == u' ')
            rest_ = rest_.mid(1);
        qsizetype end = rest_.indexOf(u' ');
        if (end < 0)
            end = rest_.size();
        const QString w = rest_.left(end).toString();
        // Stops at the blank, not past it. With "settext Box  hi" (two blanks), reading Box leaves
        // both, rest() drops one and the text is " hi".
        rest_ = rest_.mid(end);
        return w;
    }

    // The rest of the line after the one blank that separates it.
    QString rest()
    {
        QStringView r = rest_;
        if (!r.isEmpty() && r.front() == u' ')
            r = r.mid(1);
        rest_ = {};
        return r.toString();
    }

    // Trailing white space does not count as an argument, so "click Box  " is accepted.
    bool atEnd() const { return rest_.trimmed().isEmpty(); }

private:
    QStringView rest_;
};

QString quoted(const QString& s)
{
    return u'"' + s + u'"';
}

// Decimal, sign allowed. Empty text, "1.5" and values beyond the range of int give nothing instead
// of a cut number.
std::optional<int> wholeNumber(const QString& s)
{
    bool ok = false;
    const int n = s.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

ParsedCommand failure(QString message)
{
    return {std::nullopt, std::move(message)};
}

} // namespace

ParsedCommand parseAutomationCommand(const QString& line)
{
    Arguments args(line);
    const QString word = args.word();
    if (word.isEmpty())
        return failure(QStringLiteral("empty command"));
    const CommandRow* row = nullptr;
    for (const auto& r : commandRows) {
        if (word.compare(QLatin1String(r.word), Qt::CaseInsensitive) == 0)
            row = &r;
    }
    if (!row)
        return failure(QStringLiteral("unknown command ") + quoted(word));

    // Made before the switch because nearly every case, and the check after it, answers with it.
    const QString wrongArguments =
        QStringLiteral("wrong arguments, expected ") + quoted(QLatin1String(row->usage));
    AutomationCommand c;
    c.kind = row->kind;
    switch (row->shape) {
    case Shape::Nothing:
        break;
    case Shape::Name:
        c.name = args.word();
        if (c.name.isEmpty())
            return failure(wrongArguments);
        break;
    case Shape::NamePoint:
    case Shape::NamePointButton: {
        c.name = args.word();
        // Reading past the end is harmless, it yields empty words. "pointer Box 5" leaves ys empty
        // and so gets the usage message, not the one about whole numbers.
        const QString xs = args.word();
        const QString ys = args.word();
        const auto x = wholeNumber(xs);
        const auto y = wholeNumber(ys);
        if (c.name.isEmpty() || ys.isEmpty())
            return failure(wrongArguments);
        if (!x || !y)
            return failure(QStringLiteral("X and Y must be whole numbers of pixels, not ") + quoted(xs) +
                           QStringLiteral(" and ") + quoted(ys));
        c.point = QPoint(*x, *y);
        if (row->shape == Shape::NamePoint)
            break;
        const QString bs = args.word();
        if (bs.isEmpty())
            return failure(wrongArguments);
        const auto b = wholeNumber(bs);
        // NoButton doubles as the mark for no match, whether bs was no number or a code not in the
        // table.
        for (const auto& r : buttonRows) {
            if (b && *b == r.code)
                c.button = r.button;
        }
        if (c.button == Qt::NoButton)
            return failure(QStringLiteral("B must be 1 (left), 2 (right) or 4 (middle), not ") + quoted(bs));
        break;
    }
    case Shape::NameText:
        c.name = args.word();
        // Unescaped only after the name is split off, so escapes cannot shift the word boundaries.
        // Just the name is required.
        c.text = unescapeLine(args.rest());
        if (c.name.isEmpty())
            return failure(wrongArguments);
        return {std::move(c), {}};
    case Shape::NamePath:
        c.name = args.word();
        c.text = args.rest();
        if (c.name.isEmpty() || c.text.isEmpty())
            return failure(wrongArguments);
        return {std::move(c), {}};
    case Shape::NameNumber: {
        c.name = args.word();
        const QString ns = args.word();
        if (c.name.isEmpty() || ns.isEmpty())
            return failure(wrongArguments);
        const auto n = wholeNumber(ns);
        if (!n)
            return failure(QStringLiteral("N must be a whole number, not ") + quoted(ns));
        c.number = *n;
        break;
    }
    case Shape::Keys: {
        // A blank can itself be the argument: "key" followed by two blanks gives a string of one
        // blank, which is not empty.
        const QString keys = args.rest();
        if (keys.isEmpty())
            return failure(wrongArguments);
        auto strokes = parseSendKeys(keys);
        if (!strokes)
            return failure(QStringLiteral("malformed keys ") + quoted(keys));
        c.keys = std::move(*strokes);
        return {std::move(c), {}};
    }
    case Shape::AnswerWord: {
        const QString a = args.word();
        if (a.isEmpty())
            return failure(wrongArguments);
        const AnswerRow* found = nullptr;
        for (const auto& r : answerRows) {
            if (a.compare(QLatin1String(r.word), Qt::CaseInsensitive) == 0)
                found = &r;
        }
        if (!found)
            return failure(QStringLiteral("A must be ok, yes, no or cancel, not ") + quoted(a));
        c.answer = found->answer;
        break;
    }
    case Shape::OptionalPath: {
        const QString path = args.rest();
        // An empty path leaves c.file unset, which stands for cancel, rather than holding an empty
        // string.
        if (!path.isEmpty())
            c.file = path;
        return {std::move(c), {}};
    }
    }
    // Reached only by shapes with a fixed number of words: "click Box now" still holds " now" here
    // and is refused.
    if (!args.atEnd())
        return failure(wrongArguments);
    return {std::move(c), {}};
}

} // namespace platform
