/*
 * Builds a complete settings record in memory from a table of field names and texts, then adds the
 * two values that depend on the caller: language and time offset. Every value passes through put,
 * which finds the field's place and width and pads the text to fit. Nothing is written to disk
 * here.
 */
#include "FirstSettings.h"

namespace install {

namespace {

// Both pointers refer to string literals, so the table can be constexpr and owns nothing.
struct FieldValue {
    const char* field;
    const char* text; // before padding to the field's width
};

// Every field with an editor, so that the settings program shows a value in
// every box on its first start. Language and GmtOffset are added apart.
constexpr FieldValue FirstValues[] = {
    {"AutoMapSearch", "1"},     {"SpeedUnit", "1"},
    {"RouteShowMode", "0"},     {"Datum", "1"},
    {"AutoCloseWindows", "0"},  {"InfoPlace", "1"},
    {"KeyboardSize", "1"},      {"MenuStyle", "1"},
    {"RoutePlaySpeed", "1"},    {"ScreenColour", "0"},
    {"RouteSave", "1"},         {"ComPort", "1"},
    {"RouteFileFormat", "0"},   {"CrossSize", "03"},
    {"BaudRate", "4800"},       {"Parity", "1"},
    {"DataBits", "8"},          {"SoundOn", "1"},
    {"SpeakSpeed", "1"},        {"SpeakHeading", "1"},
    {"SpeakPosition", "1"},     {"SpeakWarning", "1"},
    {"SpeechSpeed", "3"},       {"SpeakSpeedUnitWord", "1"},
    {"SpeakDegreesWord", "1"},  {"SpeakPositionWord", "1"},
    {"SpeakCompassPoint", "1"}, {"XCorrection", "0"},
    {"YCorrection", "0"},       {"MapSource", "7"},
    {"SpeakWhereAmI", "1"},     {"SpeakDirection", "1"},
    {"SpeakDistance", "1"},     {"SpeakInterval", "01"},
    {"PlaceNameCount", "05"},   {"ShowXY", "1"},
};

// The name must be one that findField knows, since position and width come from its answer; a
// misspelt name in the table stops at the assertion in a debug build.
void put(settings::SettingsRecord& record, const char* name, const QString& text)
{
    const auto* field = settings::findField(QLatin1String(name));
    Q_ASSERT(field);
    record.setField(field->position, field->width, settings::leftAlignedText(text, field->width));
}

} // namespace

settings::SettingsRecord firstSettings(Language language, int hoursAfterGmt)
{
    settings::SettingsRecord record(settings::Reader::SettingsProgram);
    for (const auto& value : FirstValues)
        put(record, value.field, QString::fromLatin1(value.text));
    put(record, "Language", language == Language::Dutch ? QStringLiteral("0") : QStringLiteral("1"));
    // The remainder in C++ keeps the sign of the left side, so 24 is added to lift a negative
    // offset: -5 % 24 is -5, plus 24 is 19. The second remainder brings positive offsets back into
    // range: 2 becomes 26 and then 2 again.
    put(record, "GmtOffset", QString::number(((hoursAfterGmt % 24) + 24) % 24));
    return record;
}

} // namespace install
