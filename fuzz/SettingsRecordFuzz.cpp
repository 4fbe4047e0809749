// The settings record file as both programs read it: the navigator's
// read with its repair of the port fields, and the settings program's read,
// write and read again, which must settle after the first write: the
// record it saves reads back to the values it wrote, and saving those
// again changes no byte.
#include "FuzzTargets.h"

#include "settings/SettingsRecord.h"
#include "settings_app/WorkingSettings.h"

namespace fuzz {

namespace {

// The settings program's save of its working values: every field written
// through the editors' setters.
kelvaro::WorkingSettings written(const settings::SettingsValues& values)
{
    kelvaro::WorkingSettings working;
    working.load(settings::SettingsRecord(settings::Reader::SettingsProgram), true);
    for (const settings::FieldSpec& field : settings::fieldTable()) {
        const QString name = QString::fromLatin1(field.name);
        if (const auto* text = std::get_if<QString settings::SettingsValues::*>(&field.value))
            working.setText(name, values.*(*text));
        else
            working.setNumber(name, values.*std::get<int settings::SettingsValues::*>(field.value));
    }
    return working;
}

} // namespace

int settingsRecord(const std::uint8_t* data, std::size_t size)
{
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));

    settings::SettingsRecord navigator(settings::Reader::Navigator);
    navigator.overlay(file);
    navigator.repair();
    require(navigator.repair().isEmpty(), "the navigator's repaired record needs repair again");
    require(navigator.length() == settings::NavigatorRecordLength,
            "the navigator's record changed its length");
    navigator.parse();

    settings::SettingsRecord program(settings::Reader::SettingsProgram);
    program.overlay(file);
    program.repair();
    require(program.length() == settings::SettingsRecordLength,
            "the settings program's record changed its length");
    const kelvaro::WorkingSettings first = written(program.parse());
    const settings::SettingsValues again = first.record().parse();
    const kelvaro::WorkingSettings second = written(again);
    require(second.record().bytes() == first.record().bytes(), "a saved record saved again changes");
    for (const settings::FieldSpec& field : settings::fieldTable())
        if (const auto* text = std::get_if<QString settings::SettingsValues::*>(&field.value))
            require(second.record().parse().*(*text) == again.*(*text),
                    "a saved text field reads back otherwise");
    return 0;
}

} // namespace fuzz
