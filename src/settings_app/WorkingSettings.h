#pragma once
// The settings program's working state of the record: the 145-character
// in-memory record and the working value of each field. Every change goes
// to both at once, the record getting the value padded to its field.

#include "settings/SettingsRecord.h"

namespace kelvaro {

class WorkingSettings {
public:
    // The starting record with empty working values (no file read yet).
    WorkingSettings();

    // After LoadSettingsRecord: the record as read; the working values are
    // taken from it only when a file was read, else they stay empty.
    void load(const settings::SettingsRecord& record, bool fromFile);

    const settings::SettingsRecord& record() const { return record_; }
    const settings::SettingsValues& values() const { return values_; }

    // The working value of a code, flag or text field ("" for numeric ones).
    QString text(const QString& field) const;

    // Sets a code, flag or text field (BaudRate left-aligned in five).
    void setText(const QString& field, const QString& value);
    // Sets a numeric field: GmtOffset and the corrections left-aligned,
    // CrossSize, SpeakInterval and PlaceNameCount in two digits,
    // RoutePlaySpeed and SpeechSpeed in one (10 is stored as 9, the highest
    // value one character holds; the working value keeps 10).
    void setNumber(const QString& field, int value);
    // A check box's flag: "1" ticked, "0" not.
    void setFlag(const QString& field, bool ticked);

    // DEFAULT: BaudRate "4800", Parity "1", DataBits "8", ComPort "1".
    void applyDefaults();

private:
    settings::SettingsRecord record_;
    settings::SettingsValues values_;
};

} // namespace kelvaro
