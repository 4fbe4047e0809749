/*
 * Turns a typed character into a command by searching one constant table, and words the status
 * lines for correction and interval keys. findKeyRow takes the first row whose range holds the key
 * and whose condition holds in the caller's context; carrying the command out is left to the
 * caller.
 */
#include "navigator/shell/window/KeyTable.h"

#include <array>

namespace shell {

namespace {

using C = KeyCondition;
using K = KeyCommand;

// The digit rows overlap and are told apart by condition: 5 gives Nothing while no mode runs and
// ZoomToDigit while one does.
const auto Rows = std::to_array<KeyRow>({
    {EscapeKey, EscapeKey, C::Always, K::EndProgram, 0},
    {u'O', u'O', C::CorrectionXBelowLimit, K::CorrectX, +CorrectionStep},
    {u'W', u'W', C::CorrectionXAboveLimit, K::CorrectX, -CorrectionStep},
    {u'N', u'N', C::CorrectionYBelowLimit, K::CorrectY, +CorrectionStep},
    {u'Z', u'Z', C::CorrectionYAboveLimit, K::CorrectY, -CorrectionStep},
    {u'G', u'G', C::Always, K::ToggleSound, 0},
    {u'I', u'I', C::Always, K::ZoomIn, 0},
    {u'U', u'U', C::Always, K::ZoomOut, 0},
    {u'0', u'9', C::NoModeRuns, K::Nothing, 0},
    {u'0', u'0', C::ModeRuns, K::ZoomOutFull, 0},
    {u'1', u'9', C::ModeRuns, K::ZoomToDigit, 0},
    {u'K', u'K', C::Always, K::SetSpeedUnit, 1},
    {u'M', u'M', C::Always, K::SetSpeedUnit, 2},
    {u'T', u'T', C::Always, K::SetSpeedUnit, 3},
    {u'L', u'L', C::Always, K::ShowInterval, 2},
    {u'R', u'R', C::Always, K::ShowInterval, 4},
    {u'D', u'D', C::Always, K::ToggleNight, 0}, // dag / donker
});

// A limit is tested before the step is added: at 780 the key still acts and gives 800, at 800 it
// finds no row.
bool holds(KeyCondition condition, const KeyContext& context)
{
    switch (condition) {
    case C::Always:
        return true;
    case C::CorrectionXBelowLimit:
        return context.correctionX < CorrectionLimit;
    case C::CorrectionXAboveLimit:
        return context.correctionX > -CorrectionLimit;
    case C::CorrectionYBelowLimit:
        return context.correctionY < CorrectionLimit;
    case C::CorrectionYAboveLimit:
        return context.correctionY > -CorrectionLimit;
    case C::ModeRuns:
        return context.modeRuns;
    case C::NoModeRuns:
        return !context.modeRuns;
    }
    return false;
}

} // namespace

std::span<const KeyRow> keyTable()
{
    return Rows;
}

// The result points into the constant table, so it stays valid; a key whose condition fails gives
// null, like an unknown key.
const KeyRow* findKeyRow(QChar key, const KeyContext& context)
{
    const QChar upper = key.toUpper();
    for (const auto& row : Rows)
        if (upper >= row.first && upper <= row.last && holds(row.condition, context))
            return &row;
    return nullptr;
}

QString correctionStatus(int correctionX, int correctionY)
{
    return QStringLiteral("Xcor.= %1 ; Ycor.= %2").arg(correctionX).arg(correctionY);
}

QString intervalStatus(int seconds)
{
    return QStringLiteral(" Interval:%1 sec.").arg(seconds);
}

} // namespace shell
