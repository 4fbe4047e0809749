/*
 * Turns send-keys text into key strokes, reading from left to right with a small recursive parser.
 * Its methods share the read position i_ and the output out_: sequence gathers modifiers and
 * recurses into groups, and passes the rest to key, which leaves names in braces to braced.
 * Strokes enter the output through push, which keeps the total limit. A false from any of them
 * passes up to run, which then gives nothing, whatever was gathered before.
 */
#include "platform/keys/SendKeys.h"

#include <QList>

#include <array>

namespace platform {

namespace {

struct NamedKey {
    const char* name;
    int key;
    const char* text;
    Qt::KeyboardModifiers modifiers;
};

// Looked up without regard to case, so names that share a key need a row each. The last four carry
// KeypadModifier, which is what tells {ADD} from a plain {+}: both give Key_Plus and type "+".
const NamedKey namedKeys[] = {
    {"BACKSPACE", Qt::Key_Backspace, "\b", {}},
    {"BS", Qt::Key_Backspace, "\b", {}},
    {"BKSP", Qt::Key_Backspace, "\b", {}},
    {"BREAK", Qt::Key_Cancel, "", {}},
    {"CAPSLOCK", Qt::Key_CapsLock, "", {}},
    {"DEL", Qt::Key_Delete, "\x7f", {}},
    {"DELETE", Qt::Key_Delete, "\x7f", {}},
    {"DOWN", Qt::Key_Down, "", {}},
    {"END", Qt::Key_End, "", {}},
    {"ENTER", Qt::Key_Return, "\r", {}},
    {"ESC", Qt::Key_Escape, "\x1b", {}},
    {"HELP", Qt::Key_Help, "", {}},
    {"HOME", Qt::Key_Home, "", {}},
    {"INS", Qt::Key_Insert, "", {}},
    {"INSERT", Qt::Key_Insert, "", {}},
    {"LEFT", Qt::Key_Left, "", {}},
    {"NUMLOCK", Qt::Key_NumLock, "", {}},
    {"PGDN", Qt::Key_PageDown, "", {}},
    {"PGUP", Qt::Key_PageUp, "", {}},
    {"PRTSC", Qt::Key_Print, "", {}},
    {"RIGHT", Qt::Key_Right, "", {}},
    {"SCROLLLOCK", Qt::Key_ScrollLock, "", {}},
    {"TAB", Qt::Key_Tab, "\t", {}},
    {"UP", Qt::Key_Up, "", {}},
    {"ADD", Qt::Key_Plus, "+", Qt::KeypadModifier},
    {"SUBTRACT", Qt::Key_Minus, "-", Qt::KeypadModifier},
    {"MULTIPLY", Qt::Key_Asterisk, "*", Qt::KeypadModifier},
    {"DIVIDE", Qt::Key_Slash, "/", Qt::KeypadModifier},
};

constexpr int FunctionKeys = 16;

struct Modifier {
    QChar sign;
    Qt::KeyboardModifier modifier;
};

constexpr std::array<Modifier, 3> modifierSigns{{
    {u'+', Qt::ShiftModifier},
    {u'^', Qt::ControlModifier},
    {u'%', Qt::AltModifier},
}};

// One to four plain digits: a count or a function key number, never more.
bool isAsciiNumber(const QString& s)
{
    if (s.isEmpty() || s.size() > 4)
        return false;
    for (QChar d : s) {
        if (d < u'0' || d > u'9')
            return false;
    }
    return true;
}

// The key is the upper-case code, and an upper-case letter brings its own Shift: "D" gives key D
// with Shift, "d" the same key without. No keyboard layout is consulted, so "+1" types "1" with
// Shift held, not "!".
KeyStroke characterStroke(char32_t c, Qt::KeyboardModifiers modifiers)
{
    const char32_t upper = QChar::toUpper(c);
    if (QChar::isUpper(c))
        modifiers |= Qt::ShiftModifier;
    KeyStroke stroke{int(upper), modifiers, QString::fromUcs4(&c, 1)};
    // Ctrl is tested before Shift, so "^+d" types the control character too: 0x44 & 0x1f is 4.
    const bool asciiLetter = (upper >= U'A' && upper <= U'Z');
    if ((modifiers & Qt::ControlModifier) && asciiLetter)
        stroke.text = QChar(char16_t(upper & 0x1f)); // Ctrl+D types character 4
    else if (modifiers & Qt::ShiftModifier)
        stroke.text = QString::fromUcs4(&upper, 1);
    return stroke;
}

std::optional<KeyStroke> namedStroke(const QString& name, Qt::KeyboardModifiers modifiers)
{
    for (const auto& k : namedKeys) {
        if (name.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0)
            return KeyStroke{k.key, modifiers | k.modifiers, QString::fromLatin1(k.text)};
    }
    // {F5} gives the number "5" and so Key_F1 + 4; {F05} and {F17} are refused.
    const QString number = name.mid(1);
    if ((name.startsWith(u'F') || name.startsWith(u'f')) && isAsciiNumber(number) &&
        !number.startsWith(u'0')) {
        const int n = number.toInt();
        if (n >= 1 && n <= FunctionKeys)
            return KeyStroke{Qt::Key_F1 + n - 1, modifiers, QString()};
    }
    return std::nullopt;
}

class Parser {
public:
    explicit Parser(const QString& s) : s_(s) {}

    std::optional<std::vector<KeyStroke>> run()
    {
        if (!sequence({}, false))
            return std::nullopt;
        return std::move(out_);
    }

private:
    // Keys up to the end of the text, or up to the ")" that closes the group
    // being read (inGroup); every key gets outer plus its own modifiers.
    bool sequence(Qt::KeyboardModifiers outer, bool inGroup)
    {
        // Modifiers read since the last key or group; cleared once used, so in "+ab" only the a is
        // shifted.
        Qt::KeyboardModifiers pending;
        while (i_ < s_.size()) {
            const QChar c = s_[i_];
            if (const auto m = modifierOf(c)) {
                // Only pending is tested, not outer: "++a" fails, while "+(+a)" gives one shifted
                // a.
                if (pending & *m)
                    return false;
                pending |= *m;
                ++i_;
                continue;
            }
            if (c == u'(') {
                ++i_;
                // The inner call consumes the closing ")". Comparing sizes finds a group that made
                // no strokes, nested empty ones such as "(())" included.
                const auto before = out_.size();
                if (!sequence(outer | pending, true) || out_.size() == before)
                    return false;
                pending = {};
                continue;
            }
            if (c == u')') {
                if (!inGroup || pending)
                    return false;
                ++i_;
                return true;
            }
            if (!key(outer | pending))
                return false;
            pending = {};
        }
        // Text that ends inside a group or right after a modifier is malformed; an empty text gets
        // here at once and succeeds.
        return !inGroup && !pending;
    }

    static std::optional<Qt::KeyboardModifier> modifierOf(QChar c)
    {
        for (const auto& m : modifierSigns) {
            if (m.sign == c)
                return m.modifier;
        }
        return std::nullopt;
    }

    // One key at i_: a braced name, "~", or a character.
    bool key(Qt::KeyboardModifiers modifiers)
    {
        const QChar c = s_[i_];
        if (c == u'{')
            return braced(modifiers);
        if (c == u'}')
            return false;
        if (c == u'~') {
            ++i_;
            return push(KeyStroke{Qt::Key_Return, modifiers, QStringLiteral("\r")}, 1);
        }
        char32_t code = c.unicode();
        // Beyond U+FFFF a character takes two units, joined here into one stroke; half a pair is
        // refused.
        if (c.isHighSurrogate() && i_ + 1 < s_.size() && s_[i_ + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, s_[i_ + 1]);
            ++i_;
        } else if (c.isSurrogate()) {
            return false;
        }
        ++i_;
        if (code < 0x20 || code == 0x7f)
            return false;
        return push(characterStroke(code, modifiers), 1);
    }

    // "{NAME}" or "{NAME count}" at i_; "{}}" is a literal "}".
    bool braced(Qt::KeyboardModifiers modifiers)
    {
        qsizetype close = s_.indexOf(u'}', i_ + 1);
        if (close == i_ + 1)
            close = s_.indexOf(u'}', i_ + 2); // "{}}" and "{} 3}"
        if (close < 0)
            return false;
        const QString inside = s_.mid(i_ + 1, close - i_ - 1);
        i_ = close + 1;
        QString name = inside;
        int count = 1;
        const qsizetype blank = inside.lastIndexOf(u' ');
        // A blank at the start or the end splits nothing: "{ }" is a space, and "{LEFT }" stays an
        // unknown name. "{LEFT 3}" has its blank at 4, giving the name LEFT and the count 3.
        if (blank > 0 && blank + 1 < inside.size()) {
            name = inside.left(blank);
            const QString digits = inside.mid(blank + 1);
            if (!isAsciiNumber(digits))
                return false;
            count = digits.toInt();
            if (count < 1 || count > MaxRepeat)
                return false;
        }
        if (name.isEmpty())
            return false;
        // One character never goes to the name table, so {F} types an F.
        if (name.size() == 1 || (name.size() == 2 && name[0].isHighSurrogate())) {
            const auto code = name.toUcs4();
            if (code.size() != 1 || code[0] < 0x20 || code[0] == 0x7f)
                return false;
            return push(characterStroke(code[0], modifiers), count);
        }
        const auto stroke = namedStroke(name, modifiers);
        return stroke && push(*stroke, count);
    }

    bool push(const KeyStroke& stroke, int count)
    {
        // Tested before the insert, so out_ never exceeds the limit: a hundred times {x 1000} just
        // fits, one more key fails.
        if (out_.size() + std::size_t(count) > MaxKeyStrokes)
            return false;
        out_.insert(out_.end(), std::size_t(count), stroke);
        return true;
    }

    const QString& s_;
    qsizetype i_ = 0;
    std::vector<KeyStroke> out_;
};

} // namespace

std::optional<std::vector<KeyStroke>> parseSendKeys(const QString& keys)
{
    return Parser(keys).run();
}

} // namespace platform
