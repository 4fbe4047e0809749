#pragma once
// The settings window's widgets as data: every widget under its object name
// in its container, with its place (pixels inside the container, laid out
// for a 640 by 480 area), its design caption, colours, fonts and tool tip;
// and which widget edits which field of the settings record.

#include <QColor>
#include <QPoint>
#include <QSize>
#include <QString>
#include <span>

class QWidget;

namespace kelvaro {

inline const QColor WindowGrey{64, 64, 64};
inline const QColor ValueGreen{0, 255, 0}, ClockCyan{0, 255, 255}, AutoCloseYellow{255, 255, 0};
inline const QColor White{255, 255, 255}, ValueBoxBlack{0, 0, 0};

// Frame100's size: 9495 by 6495 twips.
inline constexpr int Frame100Width = 633, Frame100Height = 433;
// Where a page lies inside Frame100: 2160 and 2200 twips.
inline constexpr int PageLeft = 144, PageTop = 147;

// Where Frame100 lies in a window the size of the screen: centred on a
// 640 by 480 area, the top leaving 40 pixels of the screen's height for the
// task bar and caption; never above or left of the window's corner.
QPoint frame100Position(QSize screen);
// The window itself covers the screen less 25 pixels of its height.
inline constexpr int WindowHeightLoss = 25;

// Creates every widget of the window under form (Form1).
void buildForm1Layout(QWidget* form);

// A check box or slider and the field it writes.
struct FieldBinding {
    const char* widget;
    const char* field;
};
// SNDCheck1..8 and SndCheck11..14, the check boxes of Frame6.
std::span<const FieldBinding> checkBoxFields();
// Slider1..5.
std::span<const FieldBinding> sliderFields();

// The value boxes by the colour ScreenColour "0" gives them.
std::span<const char* const> greenValueBoxes();
std::span<const char* const> cyanValueBoxes(); // GMText, Klokje, Dagje
inline constexpr const char* YellowValueBox = "AWText";

// Sets a widget's text colour (and, for value boxes, keeps the black ground).
void setTextColour(QWidget* widget, const QColor& colour);
// Sets a text box's text and background colours.
void setBoxColours(QWidget* box, const QColor& text, const QColor& ground);

} // namespace kelvaro
