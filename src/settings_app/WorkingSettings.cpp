/*
 * Keeps two copies of every setting in step: the typed value in values_ and the padded characters
 * in record_. A setter looks the field up by name in the settings table, writes the typed member,
 * then formats the same value to the field's width and stores it at the field's position. Reading
 * goes to the typed copy only.
 */
#include "settings_app/WorkingSettings.h"

#include <QtGlobal>
#include <utility>

namespace kelvaro {

using settings::FieldKind;
using settings::FieldSpec;

namespace {

// The field's table entry and its working value of type T; nothing for an
// unknown name or a field of the other type.
template <typename T>
std::pair<const FieldSpec*, T settings::SettingsValues::*> fieldNamed(const QString& name)
{
    const FieldSpec* entry = settings::findField(name);
    Q_ASSERT_X(entry, "WorkingSettings", "no such field of the settings record");
    // Q_ASSERT_X is compiled out of release builds, so this check is what stops an unknown name
    // there.
    if (!entry)
        return {};
    // get_if gives null when the entry's member pointer has the other type; the empty pair then
    // makes a setter leave both copies alone.
    const auto* member = std::get_if<T settings::SettingsValues::*>(&entry->value);
    return member ? std::pair{entry, *member} : std::pair<const FieldSpec*, T settings::SettingsValues::*>{};
}

} // namespace

WorkingSettings::WorkingSettings() : record_(settings::Reader::SettingsProgram) {}

void WorkingSettings::load(const settings::SettingsRecord& record, bool fromFile)
{
    record_ = record;
    // parse() reads the record just taken over, so the assignment comes first. Without a file the
    // two copies differ until a field is set.
    values_ = fromFile ? record_.parse() : settings::SettingsValues{};
}

QString WorkingSettings::text(const QString& field) const
{
    const auto [entry, member] = fieldNamed<QString>(field);
    return entry ? values_.*member : QString();
}

void WorkingSettings::setText(const QString& field, const QString& value)
{
    const auto [entry, member] = fieldNamed<QString>(field);
    if (!entry)
        return;
    values_.*member = value;
    record_.setField(entry->position, entry->width, settings::leftAlignedText(value, entry->width));
}

void WorkingSettings::setNumber(const QString& field, int value)
{
    const auto [entry, member] = fieldNamed<int>(field);
    if (!entry)
        return;
    values_.*member = value;
    QString stored;
    // The kind picks only the stored form; the working value above keeps the number as given.
    switch (entry->kind) {
    case FieldKind::TwoDigits:
        stored = settings::twoDigitText(value);
        break;
    case FieldKind::Digit:
        stored = settings::digitText(value);
        break;
    default:
        stored = settings::leftAlignedText(value, entry->width);
        break;
    }
    record_.setField(entry->position, entry->width, stored);
}

void WorkingSettings::setFlag(const QString& field, bool ticked)
{
    // A flag is stored as a text field, so setText keeps both copies in step here too.
    setText(field, ticked ? QStringLiteral("1") : QStringLiteral("0"));
}

void WorkingSettings::applyDefaults()
{
    // Only these four fields change; the others keep their present values.
    setText(QStringLiteral("BaudRate"), QStringLiteral("4800"));
    setText(QStringLiteral("Parity"), QStringLiteral("1"));
    setText(QStringLiteral("DataBits"), QStringLiteral("8"));
    setText(QStringLiteral("ComPort"), QStringLiteral("1"));
}

} // namespace kelvaro
