/*
 * Converts text to and from a single-line form, with one table serving both directions so that
 * they cannot drift apart. Both functions walk the text once from left to right.
 */
#include "platform/sockets/LineEscape.h"

#include <array>
#include <utility>

namespace platform {

namespace {

// Character and the letter that follows the backslash in its escape.
constexpr std::array<std::pair<char16_t, char16_t>, 4> Escapes{{
    {u'\\', u'\\'},
    {u'\n', u'n'},
    {u'\r', u'r'},
    {u'\t', u't'},
}};

} // namespace

QString escapeLine(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        bool escaped = false;
        for (const auto& [plain, letter] : Escapes) {
            if (c == plain) {
                out += u'\\';
                out += letter;
                escaped = true;
                break;
            }
        }
        if (!escaped)
            out += c;
    }
    return out;
}

QString unescapeLine(const QString& line)
{
    QString out;
    out.reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c != u'\\' || i + 1 == line.size()) {
            out += c;
            continue;
        }
        // Both characters of a known pair are consumed together, so an escaped backslash followed
        // by "n" gives a backslash and an "n", not a line feed. For an unknown pair such as "\q"
        // only the backslash is emitted here, and "q" is read in the next round.
        const QChar next = line[i + 1];
        bool known = false;
        for (const auto& [plain, letter] : Escapes) {
            if (next == letter) {
                out += plain;
                known = true;
                break;
            }
        }
        if (known)
            ++i;
        else
            out += c;
    }
    return out;
}

} // namespace platform
