/*
 * Answers questions about speed units from one table, searched by unit or by code. Converted
 * speeds go through text::intOf, and a unit without a row takes the fallback of the function that
 * asked.
 */
#include "settings/SpeedUnit.h"

#include "text/TextRules.h"

#include <array>

namespace settings {

namespace {

constexpr std::array<SpeedUnitRow, 3> Units{{
    {SpeedUnit::Kmh, '1', "kmh", KmhPerKnot, 1.0},
    {SpeedUnit::Mph, '2', "mph", MphPerKnot, KmPerMile},
    {SpeedUnit::Knots, '3', "kts", 1.0, KmhPerKnot},
}};

const SpeedUnitRow* rowOf(SpeedUnit unit)
{
    for (const SpeedUnitRow& row : Units)
        if (row.unit == unit)
            return &row;
    return nullptr;
}

} // namespace

std::span<const SpeedUnitRow> speedUnits()
{
    return Units;
}

SpeedUnit speedUnitOfCode(char code)
{
    for (const SpeedUnitRow& row : Units)
        if (row.code == code)
            return row.unit;
    return SpeedUnit::Unknown;
}

SpeedUnit speedUnitOfCode(QStringView code)
{
    // The range test comes before the narrowing to char; otherwise U+0131 would lose its high byte
    // and pass as "1".
    return code.size() == 1 && code[0].unicode() < 0x80 ? speedUnitOfCode(char(code[0].unicode()))
                                                        : SpeedUnit::Unknown;
}

QString speedUnitWord(SpeedUnit unit)
{
    const SpeedUnitRow* row = rowOf(unit);
    return row ? QString::fromLatin1(row->word) : QString();
}

double wholeSpeedFromKnots(double knots, SpeedUnit unit)
{
    const SpeedUnitRow* row = rowOf(unit);
    // 10 knots give 18.52 km/h and so 18, or 11.197 mph and so 11.
    return text::intOf(row ? knots * row->perKnot : knots);
}

double wholeSpeedFromKmh(double kmh, SpeedUnit unit)
{
    const SpeedUnitRow* row = rowOf(unit);
    // 100 km/h divided by 1.654 is 60.46, giving 60 mph.
    return row ? text::intOf(kmh / row->kmhPerUnit) : 0;
}

} // namespace settings
