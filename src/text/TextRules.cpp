/*
 * Cuts, parses, rounds and formats text and numbers in the regional format. Both parsers share
 * scanDecimal, which rewrites the decimal comma as a point for strtod: scanNumber demands that the
 * whole text fits, while leadingNumber stops at the first character that does not. formatNumber
 * goes the other way, taking rounded digits and an exponent and placing the comma itself.
 */
#include "text/TextRules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace text {

QString mid(const QString& s, int start, int length)
{
    if (start < 1)
        start = 1;
    const int from = start - 1;
    if (from >= s.size() || length == 0)
        return {};
    // Comparing with what remains, instead of adding start and length, cannot overflow. For
    // "abcde" from 4 with length 9, two characters remain and "de" comes back.
    if (length < 0 || length > s.size() - from)
        return s.mid(from);
    return s.mid(from, length);
}

QString left(const QString& s, int count)
{
    return count <= 0 ? QString() : s.left(count);
}

QString right(const QString& s, int count)
{
    return count <= 0 ? QString() : s.right(count);
}

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Reads an optional sign, digits and an optional decimal comma with more
// digits from s at i, appending their C-locale form (decimal point) to out.
// Returns how many digits it read.
int scanDecimal(const QString& s, int& i, QByteArray& out)
{
    const int n = int(s.size());
    if (i < n && (s[i] == u'+' || s[i] == u'-'))
        out += char(s[i++].unicode());
    int digits = 0;
    bool comma = false;
    // A second comma ends the scan with i standing on it: "1,2,3" is refused by scanNumber but
    // read as 1,2 by leadingNumber.
    while (i < n && (isDigit(s[i]) || (s[i] == u',' && !comma))) {
        comma = comma || s[i] == u',';
        out += s[i] == u',' ? '.' : char(s[i].unicode());
        digits += isDigit(s[i++]) ? 1 : 0;
    }
    return digits;
}

std::optional<double> finiteValue(const QByteArray& cText)
{
    // A value too large for a double comes back infinite and counts as no value, so isNumber
    // refuses "1E999".
    const double value = std::strtod(cText.constData(), nullptr);
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// The value of s when the whole text has the form isNumber accepts.
std::optional<double> scanNumber(const QString& s)
{
    int i = 0;
    const int n = int(s.size());
    while (i < n && isBlank(s[i]))
        ++i;
    QByteArray out;
    // Counting digits, not characters, refuses a lone sign or comma yet accepts ",5".
    if (scanDecimal(s, i, out) == 0)
        return std::nullopt;
    if (i < n && (s[i] == u'E' || s[i] == u'e')) {
        out += 'e';
        ++i;
        if (i < n && (s[i] == u'+' || s[i] == u'-'))
            out += char(s[i++].unicode());
        int expDigits = 0;
        for (; i < n && isDigit(s[i]); ++expDigits)
            out += char(s[i++].unicode());
        if (expDigits == 0)
            return std::nullopt;
    }
    while (i < n && isBlank(s[i]))
        ++i;
    // Leftover text such as the unit in "12 km" or the point in "3.5" makes the whole text no
    // number.
    if (i != n)
        return std::nullopt;
    return finiteValue(out);
}

} // namespace

bool isNumber(const QString& s)
{
    return scanNumber(s).has_value();
}

std::optional<double> toNumber(const QString& s)
{
    return scanNumber(s);
}

int leadingInteger(const QString& s)
{
    // Only the digits before a comma count; they are the whole part of the
    // leading number.
    const double whole = std::trunc(leadingNumber(s));
    // The limits are applied while the value is still a double, because converting an out-of-range
    // double to int is undefined.
    constexpr double top = std::numeric_limits<int>::max();
    constexpr double bottom = std::numeric_limits<int>::min();
    return int(std::clamp(whole, bottom, top));
}

double leadingNumber(const QString& s)
{
    int i = 0;
    while (i < s.size() && s[i] == u' ')
        ++i;
    QByteArray out;
    if (scanDecimal(s, i, out) == 0)
        return 0.0;
    return finiteValue(out).value_or(0.0);
}

double roundHalfEven(double value)
{
    if (!std::isfinite(value))
        return value;
    const double floorValue = std::floor(value);
    const double diff = value - floorValue;
    if (diff < 0.5)
        return floorValue;
    if (diff > 0.5)
        return floorValue + 1.0;
    // Exactly halfway: the floor is kept if even, else the next number up is the even one. For
    // -2.5 the floor is -3, which is odd, so the result is -2.
    return std::fmod(floorValue, 2.0) == 0.0 ? floorValue : floorValue + 1.0;
}

std::int64_t roundToInteger(double value)
{
    if (std::isnan(value))
        return 0;
    const double r = roundHalfEven(value);
    // The largest int64 has no exact double, so the test is against 2^63 itself, which no longer
    // fits; -2^63 does fit, hence the strict comparison below.
    constexpr double top = 9.2233720368547748e18; // 2^63
    if (r >= top)
        return std::numeric_limits<std::int64_t>::max();
    if (r < -top)
        return std::numeric_limits<std::int64_t>::min();
    return std::int64_t(r);
}

double intOf(double value)
{
    return std::floor(value);
}

QString formatNumber(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
    if (value == 0.0)
        return QStringLiteral("0");

    // 15 significant digits, correctly rounded, as d.dddddddddddddde[+-]xx;
    // a read-out is formatted for every fix, without a locale or printf.
    char scientific[32];
    // Precision 14 means one digit before the point and 14 after it. Rounding happens here, before
    // the exponent is read, so a value that rounds up to the next power of ten is laid out as that
    // power.
    const std::to_chars_result written = std::to_chars(scientific, scientific + sizeof scientific,
                                                       std::abs(value), std::chars_format::scientific, 14);
    const char* const e = std::find(scientific, written.ptr, 'e');
    int exponent = 0;
    // from_chars does not accept a leading plus, so it is stepped over; a minus is left for it to
    // read.
    std::from_chars(e + (e[1] == '+' ? 2 : 1), written.ptr, exponent);
    char digits[16];
    int count = 0;
    for (const char* c = scientific; c != e; ++c)
        if (*c != '.')
            digits[count++] = *c;
    // Dropping zeros here leaves 1500 as digits 15 with exponent 3; the layout below puts back
    // those a whole number needs.
    while (count > 1 && digits[count - 1] == '0')
        --count;

    char body[48];
    int n = 0;
    if (value < 0)
        body[n++] = '-';
    const auto put = [&](char c, int times = 1) {
        for (; times > 0; --times)
            body[n++] = c;
    };
    const auto putDigits = [&](int from, int to) {
        for (int i = from; i < to; ++i)
            body[n++] = digits[i];
    };
    if (exponent < -4 || exponent >= 15) {
        putDigits(0, 1);
        if (count > 1) {
            put(',');
            putDigits(1, count);
        }
        put('E');
        put(exponent < 0 ? '-' : '+');
        const int magnitude = std::abs(exponent);
        // The exponent gets at least two digits, and a third only when it is needed.
        if (magnitude >= 100)
            put(char('0' + magnitude / 100));
        put(char('0' + magnitude / 10 % 10));
        put(char('0' + magnitude % 10));
    } else if (exponent < 0) {
        put('0');
        put(',');
        // The digit after the comma has exponent -1, so 0,00123 with exponent -3 needs two zeros
        // before its digits 123.
        put('0', -exponent - 1);
        putDigits(0, count);
    } else if (count <= exponent + 1) {
        putDigits(0, count);
        // All digits lie before the comma: 15 with exponent 3 gets two zeros and becomes 1500.
        put('0', exponent + 1 - count);
    } else {
        // The comma falls inside the digits: 12345 with exponent 3 gives 1234,5.
        putDigits(0, exponent + 1);
        put(',');
        putDigits(exponent + 1, count);
    }
    return QString::fromLatin1(body, n);
}

QString fitLeft(const QString& s, int width)
{
    if (width <= 0)
        return {};
    return s.size() >= width ? s.left(width) : s + QString(width - s.size(), u' ');
}

} // namespace text
