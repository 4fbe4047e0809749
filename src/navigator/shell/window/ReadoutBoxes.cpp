/*
 * Reading, showing and journalling the read-outs all walk one table that pairs each box with its
 * text member, so the three cover the same fields in the same order. Nothing is kept between
 * calls: the boxes themselves hold the current texts, and showing compares against them before it
 * writes.
 */
#include "navigator/shell/window/ReadoutBoxes.h"

#include "navigator/shell/window/Form2.h"

#include <QLineEdit>
#include <array>

namespace shell {

namespace {

// The boxes beside the member of the texts that fills each.
using Member = QString gps::FixReadouts::*;
const std::array<std::pair<QLineEdit * Form2::*, Member>, 10> Boxes{{
    {&Form2::Tijds, &gps::FixReadouts::Tijds},
    {&Form2::Datum, &gps::FixReadouts::Datum},
    {&Form2::Latid, &gps::FixReadouts::Latid},
    {&Form2::Longi, &gps::FixReadouts::Longi},
    {&Form2::NSText, &gps::FixReadouts::NSText},
    {&Form2::EWText, &gps::FixReadouts::EWText},
    {&Form2::Speed, &gps::FixReadouts::Speed},
    {&Form2::Smode, &gps::FixReadouts::Smode},
    {&Form2::Koers, &gps::FixReadouts::Koers},
    {&Form2::Windr, &gps::FixReadouts::Windr},
}};

// Matched to Boxes by position alone, so both lists must change together: Names[6] is the key for
// the text of Speed. A list with fewer than ten names would still compile and leave null pointers
// at its end.
const std::array<const char16_t*, 10> Names{u"Tijds",  u"Datum", u"Latid", u"Longi", u"NSText",
                                            u"EWText", u"Speed", u"Smode", u"Koers", u"Windr"};

} // namespace

gps::FixReadouts shownReadouts(const Form2& window)
{
    gps::FixReadouts texts;
    for (const auto& [box, member] : Boxes)
        texts.*member = (window.*box)->text();
    return texts;
}

void showReadouts(Form2& window, const gps::FixReadouts& texts)
{
    for (const auto& [box, member] : Boxes)
        setTextIfChanged(*(window.*box), texts.*member);
}

void setTextIfChanged(QLineEdit& box, const QString& text)
{
    if (box.text() != text)
        box.setText(text);
}

QJsonObject readoutsJson(const gps::FixReadouts& texts)
{
    QJsonObject json;
    for (size_t n = 0; n < Boxes.size(); ++n)
        json.insert(QString::fromUtf16(Names[n]), texts.*(Boxes[n].second));
    return json;
}

} // namespace shell
