#pragma once
// The prompts that speak one setting's value: file names in the sound
// directory, in the order they are played.

#include "settings/SettingsRecord.h"

#include <QString>
#include <QStringList>

namespace kelvaro {

enum class SettingPrompt {
    SpeedUnit,
    Language,
    AutoCloseWindows, // the window's SAY_EXWIN
    RouteFileFormat,
    InfoPlace,
    RouteSave,
    RouteShowMode,
    SoundOn,
    KeyboardSize,
    MenuStyle,
    ScreenColour,
    MapSource,
    BaudRate,
    Parity,
    DataBits,
    ComPort,
};

// What the spoken feedback reads of the window.
struct SpeechInputs {
    settings::SettingsValues values;                     // the working values
    int crossSizeSlider = 0;                             // Slider5
    int intervalSlider = 0;                              // Slider3, minutes
    int placeCountSlider = 0;                            // Slider4
    QString baudBox, parityBox, dataBitsBox, comPortBox; // BText1, Ptext1, Ntext1, CText1
};

// The prompts of one setting. A value outside the setting's list selects no
// prompt of its own (the port prompts keep their lead-in word).
QStringList settingPrompt(SettingPrompt prompt, const SpeechInputs& inputs);

// "15.WAV": the prompt that speaks a whole number 0 or more.
QString numberPrompt(int value);

// A check box's flag: ticked when it reads as the number 1.
bool isTicked(const QString& flag);

// Spoken at start: "INstart1.WAV", "INcdrom0.WAV", then the map product.
QStringList startPrompts(const SpeechInputs& inputs);

} // namespace kelvaro
