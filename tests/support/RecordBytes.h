#pragma once
// A settings record for a test: 145 bytes of filler "#" with the given fields
// set by their names in the record's field table. A name the table does not
// know fails the test that gave it, so that a misspelt field cannot leave a
// test passing while it set nothing.

#include "settings/SettingsRecord.h"

#include <QByteArray>
#include <QString>
#include <map>

#include <gtest/gtest.h>

inline QByteArray recordBytes(const std::map<QString, QString>& fields)
{
    settings::SettingsRecord record(settings::Reader::SettingsProgram);
    record.overlay(QByteArray(settings::SettingsRecordLength, '#'));
    for (const auto& [name, value] : fields) {
        const settings::FieldSpec* field = settings::findField(name);
        if (!field) {
            ADD_FAILURE() << "recordBytes: the settings record has no field named \"" << name.toStdString()
                          << "\"";
            continue;
        }
        record.setField(field->position, field->width, value);
    }
    return record.bytes();
}
