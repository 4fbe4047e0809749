#pragma once
// The settings record: one fixed-position record of single-byte characters
// that both programs share through the file <drive>:\WINDOWS\QUIMBLE.DLL.
// Position p (counted from 1) is byte p-1 of the file. The settings program
// works on 145 characters and is the only writer; the navigator reads 121.
// Positions that hold no setting are filler and are never changed.

#include "settings/SpeedUnit.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <span>
#include <variant>

namespace settings {

enum class Reader {
    Navigator,       // reads the first 121 bytes
    SettingsProgram, // reads and writes the first 145 bytes
};

inline constexpr int NavigatorRecordLength = 121;
inline constexpr int SettingsRecordLength = 145;
int recordLength(Reader reader);

// The working values, under the names of the record's fields. Codes and
// flags are their one-character text ("" when not read); numeric fields are
// read by the leading-number rule; BaudRate is its trimmed text.
struct SettingsValues {
    QString Language, AutoMapSearch, SpeedUnit, RouteShowMode, Datum, AutoCloseWindows, InfoPlace,
        KeyboardSize, MenuStyle;
    int RoutePlaySpeed = 0;
    QString ScreenColour;
    int GmtOffset = 0;
    QString RouteSave, ComPort, RouteFileFormat;
    int CrossSize = 0;
    QString BaudRate, Parity, DataBits, SoundOn, SpeakSpeed, SpeakHeading, SpeakPosition, SpeakWarning;
    int SpeechSpeed = 0;
    QString SpeakSpeedUnitWord, SpeakDegreesWord, SpeakPositionWord, SpeakCompassPoint;
    int XCorrection = 0, YCorrection = 0;
    QString MapSource, SpeakWhereAmI, SpeakDirection, SpeakDistance;
    int SpeakInterval = 0, PlaceNameCount = 0;
    QString ShowXY;

    // The switches as the programs decide on them. A flag that holds
    // neither "0" nor "1" is neither on nor off: some steps run unless a
    // switch is off, others only when it is on.
    settings::SpeedUnit speedUnit() const;
    bool soundOn() const { return SoundOn == u"1"; }
    bool soundOff() const { return SoundOn == u"0"; }
    bool routeSave() const { return RouteSave == u"1"; }
    bool autoMapSearch() const { return AutoMapSearch == u"1"; }
};

enum class FieldKind {
    Code,      // one character of a fixed set
    Flag,      // "1" on, "0" off
    Digit,     // one decimal digit (a slider's value)
    TwoDigits, // 0..99 with a leading zero
    LeftText,  // decimal text from the first position, blank-padded
};

struct FieldSpec {
    const char* name;
    int position; // first position, counted from 1
    int width;
    FieldKind kind;
    std::variant<QString SettingsValues::*, int SettingsValues::*> value;
    bool navigatorReads;
};

// Every field of the record, in position order.
std::span<const FieldSpec> fieldTable();
const FieldSpec* findField(const QString& name);

// The baud rates a BaudRate field may hold, slowest first.
inline constexpr const char* BaudRates[] = {"300",  "600",   "1200",  "2400",  "4800",
                                            "9600", "14400", "19200", "28800", "33600"};

// A field that has a default value (the port fields: without a valid value
// the navigator cannot open its port) and the values it may hold.
struct FieldDefault {
    const char* name;
    const char* value;
    std::span<const char* const> valid;
};
// The settings program's DEFAULT values, in position order.
std::span<const FieldDefault> fieldDefaults();

class SettingsRecord {
public:
    // The starting record of that reader: its built-in text, before any file.
    explicit SettingsRecord(Reader reader);

    Reader reader() const { return reader_; }
    int length() const { return int(bytes_.size()); }
    const QByteArray& bytes() const { return bytes_; }
    // The characters at positions position .. position+width-1.
    QString text(int position, int width) const;

    // Lays the first length() bytes of a file over the record; a shorter file
    // leaves the positions past its end as they were.
    void overlay(const QByteArray& fileBytes);

    // The working values the record holds, read as this reader reads them
    // (the navigator skips the fields it does not read).
    SettingsValues parse() const;

    // Writes its default over every field of fieldDefaults() whose text, as
    // this reader reads it, is no valid value; the names of those fields, in
    // position order. A record whose fields hold valid values is untouched.
    QStringList repair();

    // Replaces positions position .. position+width-1 by text, which the
    // caller has brought to exactly width characters. Other lengths are cut
    // or blank-padded; positions outside the record are ignored.
    void setField(int position, int width, const QString& text);

private:
    Reader reader_;
    QByteArray bytes_;
};

// Field texts as the writer pads them.
QString leftAlignedText(int value, int width); // 4800 in 5 -> "4800 "
QString leftAlignedText(const QString& value, int width);
QString twoDigitText(int value); // 3 -> "03"; outside 0..99 clamped
// A slider's value in a one-digit field. The field holds 0..9; a slider at 10
// is stored as 9, the nearest value the field can hold, so that both
// programs read back a valid number.
QString digitText(int value);

} // namespace settings
