#include "text/TextRules.h"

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

// Scans the number form of isNumber; returns the C-locale text of the value
// (decimal point) when the whole text is such a number.
std::optional<QByteArray> scanNumber(const QString& s)
{
    int i = 0;
    const int n = s.size();
    while (i < n && isBlank(s[i]))
        ++i;
    QByteArray out;
    if (i < n && (s[i] == u'+' || s[i] == u'-'))
        out += char(s[i++].unicode());
    int digits = 0;
    while (i < n && isDigit(s[i])) {
        out += char(s[i++].unicode());
        ++digits;
    }
    if (i < n && s[i] == u',') {
        out += '.';
        ++i;
        while (i < n && isDigit(s[i])) {
            out += char(s[i++].unicode());
            ++digits;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (i < n && (s[i] == u'E' || s[i] == u'e')) {
        out += 'e';
        ++i;
        if (i < n && (s[i] == u'+' || s[i] == u'-'))
            out += char(s[i++].unicode());
        int expDigits = 0;
        while (i < n && isDigit(s[i])) {
            out += char(s[i++].unicode());
            ++expDigits;
        }
        if (expDigits == 0)
            return std::nullopt;
    }
    while (i < n && isBlank(s[i]))
        ++i;
    if (i != n)
        return std::nullopt;
    return out;
}

} // namespace

bool isNumber(const QString& s)
{
    const auto scanned = scanNumber(s);
    return scanned && std::isfinite(std::strtod(scanned->constData(), nullptr));
}

std::optional<double> toNumber(const QString& s)
{
    const auto scanned = scanNumber(s);
    if (!scanned)
        return std::nullopt;
    const double value = std::strtod(scanned->constData(), nullptr);
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

int leadingInteger(const QString& s)
{
    int i = 0;
    const int n = s.size();
    while (i < n && s[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (s[i] == u'+' || s[i] == u'-'))
        negative = s[i++] == u'-';
    long long value = 0;
    constexpr long long limit = std::numeric_limits<int>::max();
    while (i < n && isDigit(s[i])) {
        value = std::min(value * 10 + (s[i++].unicode() - u'0'), limit + 1);
    }
    if (negative)
        return int(std::max(-value, -limit - 1));
    return int(std::min(value, limit));
}

double leadingNumber(const QString& s)
{
    int i = 0;
    const int n = s.size();
    while (i < n && s[i] == u' ')
        ++i;
    QByteArray out;
    if (i < n && (s[i] == u'+' || s[i] == u'-'))
        out += char(s[i++].unicode());
    int digits = 0;
    while (i < n && isDigit(s[i])) {
        out += char(s[i++].unicode());
        ++digits;
    }
    if (i < n && s[i] == u',') {
        ++i;
        QByteArray fraction;
        while (i < n && isDigit(s[i]))
            fraction += char(s[i++].unicode());
        if (!fraction.isEmpty()) {
            out += '.' + fraction;
            digits += int(fraction.size());
        }
    }
    if (digits == 0)
        return 0.0;
    const double value = std::strtod(out.constData(), nullptr);
    return std::isfinite(value) ? value : 0.0;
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
    return std::fmod(floorValue, 2.0) == 0.0 ? floorValue : floorValue + 1.0;
}

std::int64_t roundToInteger(double value)
{
    if (std::isnan(value))
        return 0;
    const double r = roundHalfEven(value);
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

    // 15 significant digits, split into sign, digit string and exponent.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", value);
    QString scientific = QString::fromLatin1(buffer);
    const bool negative = scientific.startsWith(u'-');
    if (negative)
        scientific.remove(0, 1);
    const int ePos = int(scientific.indexOf(u'e'));
    QString digits = scientific.left(ePos).remove(u'.');
    const int exponent = scientific.mid(ePos + 1).toInt();
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);

    QString body;
    if (exponent < -4 || exponent >= 15) {
        body = digits.left(1);
        if (digits.size() > 1)
            body += u',' + digits.mid(1);
        body += u'E';
        body += exponent < 0 ? u'-' : u'+';
        body += QString::number(std::abs(exponent)).rightJustified(2, u'0');
    } else if (exponent < 0) {
        body = QStringLiteral("0,") + QString(-exponent - 1, u'0') + digits;
    } else if (digits.size() <= exponent + 1) {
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
