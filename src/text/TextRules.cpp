/*
 * Cuts texts and turns numbers into text and back with a decimal comma. Both ways of reading share
 * scanDecimal, which copies the number in C form for strtod: scanNumber demands that the whole
 * text fits, while leadingNumber takes the front part and ignores the rest. leadingInteger builds
 * on leadingNumber, and roundToInteger on roundHalfEven. No function keeps state between calls.
 */
#include "text/TextRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace text {

QString mid(const QString& s, int start, int length)
{
    if (start < 1)
        start = 1;
    const int from = start - 1;
    if (from >= s.size() || length == 0)
        return {};
    // Comparing with the number of characters left avoids the sum from + length, which could
    // overflow for a very large length.
    if (length < 0 || length > s.size() - from)
        return s.mid(from);
    return s.mid(from, length);
}

QString left(const QString& s, int count)
{
    // QString::left returns the whole string for a negative count, so that case is caught here.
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
    // QChar::isDigit would also accept digits of other scripts, which the casts to char below
    // cannot carry.
    return c >= u'0' && c <= u'9';
}

// Reads an optional sign, digits and an optional decimal comma with more
// digits from s at i, appending their C-locale form (decimal point) to out.
// Returns how many digits it read.
int scanDecimal(const QString& s, int& i, QByteArray& out)
{
    const int n = int(s.size());
    // The sign is consumed even when no digit follows; callers must test the returned count.
    if (i < n && (s[i] == u'+' || s[i] == u'-'))
        out += char(s[i++].unicode());
    int digits = 0;
    bool comma = false;
    // A second comma ends the run: "1,2,3" is read as 1,2 and i stays on the second comma.
    while (i < n && (isDigit(s[i]) || (s[i] == u',' && !comma))) {
        comma = comma || s[i] == u',';
        out += s[i] == u',' ? '.' : char(s[i].unicode());
        // i moves on here, so this must remain the last use of s[i] in the round.
        digits += isDigit(s[i++]) ? 1 : 0;
    }
    return digits;
}

std::optional<double> finiteValue(const QByteArray& cText)
{
    const double value = std::strtod(cText.constData(), nullptr);
    // strtod gives infinity on overflow, so "1E999" has no value.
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
        // An E without digits makes the whole text invalid, so "5E" is no number.
        if (expDigits == 0)
            return std::nullopt;
    }
    while (i < n && isBlank(s[i]))
        ++i;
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
    constexpr double top = std::numeric_limits<int>::max();
    constexpr double bottom = std::numeric_limits<int>::min();
    // The limits are applied before the cast, because converting a double outside the int range is
    // undefined.
    return int(std::clamp(whole, bottom, top));
}

double leadingNumber(const QString& s)
{
    int i = 0;
    // Only spaces are skipped, not tabs, so a text that starts with a tab gives 0.
    while (i < s.size() && s[i] == u' ')
        ++i;
    QByteArray out;
    if (scanDecimal(s, i, out) == 0)
        return 0.0;
    // A run of digits too long for a double gives 0, not the largest value. An exponent is not
    // read: "1E3" is 1 here but 1000 in toNumber.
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
    // Only exact halves get here. For -2.5 the floor is -3, which is odd, so the result is -2.
    return std::fmod(floorValue, 2.0) == 0.0 ? floorValue : floorValue + 1.0;
}

std::int64_t roundToInteger(double value)
{
    if (std::isnan(value))
        return 0;
    const double r = roundHalfEven(value);
    constexpr double top = 9.2233720368547748e18; // 2^63
    // The largest int64 has no exact double, so 2^63 itself must already saturate; -2^63 does fit
    // and passes the test below.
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
    // Negative zero is equal to 0.0 as well, so "-0" is never written.
    if (value == 0.0)
        return QStringLiteral("0");

    // 15 significant digits, split into sign, digit string and exponent.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", value);
    QString scientific = QString::fromLatin1(buffer);
    const bool negative = scientific.startsWith(u'-');
    if (negative)
        scientific.remove(0, 1);
    const int ePos = int(scientific.indexOf(u'e'));
    // For 1234.5 the buffer holds "1.23450000000000e+03"; the digits end up as "12345" with
    // exponent 3, and the last branch below gives "1234,5".
    QString digits = scientific.left(ePos).remove(u'.');
    const int exponent = scientific.mid(ePos + 1).toInt();
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);

    QString body;
    // The exponent is taken after rounding to 15 digits, so a value that rounds up to 10^15
    // already gets the exponent form.
    if (exponent < -4 || exponent >= 15) {
        body = digits.left(1);
        if (digits.size() > 1)
            body += u',' + digits.mid(1);
        body += u'E';
        body += exponent < 0 ? u'-' : u'+';
        body += QString::number(std::abs(exponent)).rightJustified(2, u'0');
    } else if (exponent < 0) {
        // 0.00125 has digits "125" and exponent -3, so two zeros go in between: "0,00125".
        body = QStringLiteral("0,") + QString(-exponent - 1, u'0') + digits;
    } else if (digits.size() <= exponent + 1) {
        // 1500 has digits "15" and exponent 3; the two zeros that were stripped are put back.
        body = digits + QString(exponent + 1 - int(digits.size()), u'0');
    } else {
        body = digits.left(exponent + 1) + u',' + digits.mid(exponent + 1);
    }
    return negative ? u'-' + body : body;
}

QString fitLeft(const QString& s, int width)
{
    if (width <= 0)
        return {};
    return s.size() >= width ? s.left(width) : s + QString(width - s.size(), u' ');
}

} // namespace text
