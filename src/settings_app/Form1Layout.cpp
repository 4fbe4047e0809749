/*
 * Builds the settings window from tables: buildForm1Layout walks Rows from top to bottom, has
 * create make a Qt widget for each row's kind, names and places it, and hangs the tool tips on the
 * finished widgets. Object names are the only link between the tables and the widgets, so a widget
 * renamed in Rows must be renamed wherever else it is listed. The field bindings and colour lists
 * are handed out as read-only views, and the colour setters work through setColour, which changes
 * a single palette role. frame100Position stands apart and only computes where the big frame goes
 * on a given screen.
 */
#include "settings_app/Form1Layout.h"

#include "settings_app/XyCorrection.h"
#include "settings_app/XyPicture.h"

#include <QCheckBox>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>

#include <algorithm>
#include <array>

namespace kelvaro {

namespace {

// Selects the branch of create for a row: the widget class with its colours, its font and whether
// the user can type in it. ClockBox and VoiceBox are line edits like ValueBox and differ in just
// those points; Label and PictureText differ in text colour alone. A kind connects no signals.
enum class Kind {
    Frame,
    Label,
    PictureText, // dark text on the light picture
    Button,
    ClockButton,    // picture button that speaks the time
    CalendarButton, // picture button that speaks the date
    ValueBox,
    ClockBox,
    VoiceBox,
    CheckBox,
    Slider,
    HScroll,
    VScroll,
    TabStrip,
    Picture,
};

// One widget of the window. The parent must be Form1 or the name of an earlier row, in the same
// case. Rows that are not sliders leave out max and value, which create reads for sliders alone.
// The pages fill Frame100 up to an 8 pixel edge: 144 + 481 = 625 of 633 across and 147 + 278 = 425
// of 433 down. The tab strip at 122 is 25 high and so ends at 147, where the pages begin.
struct WidgetRow {
    const char* name;
    const char* parent;
    Kind kind;
    int x, y, w, h;
    const char* caption = "";
    int max = 0;   // sliders: 0..max
    int value = 0; // sliders: design position
};

using K = Kind;

// Containers come before what they hold.
const auto Rows = std::to_array<WidgetRow>({
    {"Frame100", "Form1", K::Frame, 0, 0, Frame100Width, Frame100Height},

    {"Frame01", "Frame100", K::Frame, 8, 8, 296, 106},
    {"Label1", "Frame01", K::Label, 8, 8, 280, 16, "Kaart keuze:"},
    {"KCommand1", "Frame01", K::Button, 8, 32, 80, 28, "CD-&ROM:"},
    {"CDtext1", "Frame01", K::ValueBox, 94, 34, 194, 24},

    {"Frame03", "Frame100", K::Frame, 312, 8, 313, 106},
    {"Label8", "Frame03", K::Label, 8, 4, 120, 16, "TIJD/DATUM:"},
    {"Klokje", "Frame03", K::ClockBox, 8, 22, 112, 28},
    {"Dagje", "Frame03", K::ClockBox, 126, 22, 108, 28},
    {"COMM_GMT", "Frame03", K::Button, 242, 22, 63, 28, "GMT+"},
    {"GMText", "Frame03", K::ValueBox, 242, 56, 63, 24},
    {"Command11", "Frame03", K::ClockButton, 8, 56, 48, 30},
    {"Command12", "Frame03", K::CalendarButton, 64, 56, 48, 30},
    {"Label19", "Frame03", K::Label, 8, 88, 220, 16, "Tijd:          Datum:"},

    {"Frame02", "Frame100", K::Frame, 8, 122, 128, 196},
    {"Mtoets1", "Frame02", K::Button, 8, 8, 112, 32, "ALGEMEEN"},
    {"Mtoets2", "Frame02", K::Button, 8, 45, 112, 32, "POORTEN"},
    {"Mtoets3", "Frame02", K::Button, 8, 82, 112, 32, "KAARTEN"},
    {"Mtoets4", "Frame02", K::Button, 8, 119, 112, 32, "GELUID"},
    {"Mtoets5", "Frame02", K::Button, 8, 156, 112, 32, "DIVERSE"},

    {"TabStrip1", "Frame100", K::TabStrip, PageLeft, 122, 481, 25},
    {"Check1", "Frame100", K::CheckBox, 8, 326, 128, 20, "Spreek"},
    {"JText1", "Frame100", K::VoiceBox, 8, 350, 128, 24},
    {"Command6", "Frame100", K::Button, 8, 384, 128, 40, "&STOP"},

    // Page General.
    {"Frame1", "Frame100", K::Frame, PageLeft, PageTop, 481, 278},
    {"Frame11", "Frame1", K::Frame, 8, 8, 224, 130},
    {"Label2", "Frame11", K::Label, 8, 6, 208, 16, "Snelheid in:"},
    {"Scomm1", "Frame11", K::Button, 8, 26, 80, 28, "&EENH"},
    {"SnText", "Frame11", K::ValueBox, 96, 28, 112, 24},
    {"Label18", "Frame11", K::Label, 8, 66, 208, 16, "Taalkeuze:"},
    {"Command4", "Frame11", K::Button, 8, 86, 80, 28, "&TAAL"},
    {"Ttaal1", "Frame11", K::ValueBox, 96, 88, 112, 24},
    {"Frame12", "Frame1", K::Frame, 240, 8, 233, 150},
    {"Label6", "Frame12", K::Label, 8, 6, 216, 16, "XY Correctie:"},
    {"Picture1", "Frame12", K::Picture, 8, 28, 140, 88},
    {"Xwaarde", "Picture1", K::PictureText, 96, 16, 44, 16},
    {"Ywaarde", "Picture1", K::PictureText, 96, 56, 44, 16},
    {"HScroll1", "Frame12", K::HScroll, 8, 120, 94, 16},
    {"VScroll1", "Frame12", K::VScroll, 152, 28, 16, 88},
    {"Frame13", "Frame1", K::Frame, 8, 146, 224, 80},
    {"Label5", "Frame13", K::Label, 8, 6, 208, 16, "Auto-sluit Windows:"},
    {"Command2", "Frame13", K::Button, 8, 28, 80, 28, "AUT&O"},
    {"AWText", "Frame13", K::ValueBox, 96, 30, 112, 24},

    // Page Ports.
    {"Frame2", "Frame100", K::Frame, PageLeft, PageTop, 481, 278},
    {"Label7", "Frame2", K::Label, 8, 8, 300, 16, "Data communicatie:"},
    {"Rate1", "Frame2", K::Button, 8, 30, 96, 28, "&BAUD"},
    {"BText1", "Frame2", K::ValueBox, 112, 32, 96, 24},
    {"Par1", "Frame2", K::Button, 8, 64, 96, 28, "PA&RITY"},
    {"Ptext1", "Frame2", K::ValueBox, 112, 66, 96, 24},
    {"Bit1", "Frame2", K::Button, 8, 98, 96, 28, "B&ITS"},
    {"Ntext1", "Frame2", K::ValueBox, 112, 100, 96, 24},
    {"Command5", "Frame2", K::Button, 8, 132, 96, 28, "&COM."},
    {"CText1", "Frame2", K::ValueBox, 112, 134, 96, 24},
    {"Command3", "Frame2", K::Button, 8, 180, 200, 32, "&DEFAULT WAARDEN"},

    // Page Map.
    {"Frame3", "Frame100", K::Frame, PageLeft, PageTop, 481, 278},
    {"Label3", "Frame3", K::Label, 8, 8, 224, 16, "Kaartinstellingen, Algemeen:"},
    {"Garm1", "Frame3", K::Button, 8, 30, 96, 28, "G/KVL"},
    {"DText1", "Frame3", K::ValueBox, 112, 32, 112, 24},
    {"Routesave", "Frame3", K::Button, 8, 64, 96, 28, "&ROUTE"},
    {"RSText1", "Frame3", K::ValueBox, 112, 66, 112, 24},
    {"Command13", "Frame3", K::Button, 8, 98, 96, 28, "TOON ROUTE"},
    {"TRtext", "Frame3", K::ValueBox, 112, 100, 112, 24},
    {"Frame31", "Frame3", K::Frame, 240, 8, 233, 120},
    {"Label11", "Frame31", K::Label, 8, 6, 217, 16, "Kaartinstellingen, Specifiek:"},
    {"Command7", "Frame31", K::Button, 8, 28, 96, 28, "PLEK"},
    {"plekje", "Frame31", K::ValueBox, 112, 30, 112, 24},
    {"Frame32", "Frame31", K::Frame, 0, 0, 233, 120},
    {"Label16", "Frame32", K::Label, 8, 6, 217, 16, "Kaartinstellingen, Specifiek:"},
    {"Label17", "Frame32", K::Label, 8, 28, 200, 16, "Kruisgrootte:"},
    {"Slider5", "Frame32", K::Slider, 8, 48, 200, 24, "", 20, 3},

    // Page Sound.
    {"Frame4", "Frame100", K::Frame, PageLeft, PageTop, 481, 278},
    {"Frame41", "Frame4", K::Frame, 8, 8, 220, 262},
    {"Label9", "Frame41", K::Label, 8, 6, 204, 16, "GELUID:"},
    {"Soundcom", "Frame41", K::Button, 8, 26, 80, 28, "GEL&UID"},
    {"SNDText1", "Frame41", K::ValueBox, 96, 28, 112, 24},
    {"Label15", "Frame41", K::Label, 8, 64, 204, 16, "Afspeelsnelheid:"},
    {"Slider2", "Frame41", K::Slider, 8, 82, 200, 24, "", 10, 3},
    {"Label13", "Frame41", K::Label, 8, 114, 204, 16, "Interval (minuten):"},
    {"Slider3", "Frame41", K::Slider, 8, 132, 200, 24, "", 15, 1},
    {"Label14", "Frame41", K::Label, 8, 164, 204, 16, "Aantal plaatsnamen:"},
    {"Slider4", "Frame41", K::Slider, 8, 182, 200, 24, "", 15, 5},
    {"Frame6", "Frame4", K::Frame, 236, 8, 237, 262},
    {"Label4", "Frame6", K::Label, 8, 6, 221, 16, "Waarde:    Eenheid:"},
    {"SNDCheck1", "Frame6", K::CheckBox, 8, 26, 104, 20, "Snelh"},
    {"SNDCheck2", "Frame6", K::CheckBox, 8, 50, 104, 20, "Koers"},
    {"SNDCheck3", "Frame6", K::CheckBox, 8, 74, 104, 20, "Positie"},
    {"SNDCheck4", "Frame6", K::CheckBox, 8, 98, 104, 20, "Pasop"},
    {"SNDCheck5", "Frame6", K::CheckBox, 120, 26, 110, 20, "\"kmh...\""},
    {"SNDCheck6", "Frame6", K::CheckBox, 120, 50, 110, 20, "Graden"},
    {"SNDCheck7", "Frame6", K::CheckBox, 120, 74, 110, 20, "'Positie'"},
    {"SNDCheck8", "Frame6", K::CheckBox, 120, 98, 110, 20, "Kompas"},
    {"SndCheck11", "Frame6", K::CheckBox, 8, 134, 221, 20, "WAAR BEN IK"},
    {"SndCheck12", "Frame6", K::CheckBox, 8, 158, 221, 20, "Richting"},
    {"SndCheck13", "Frame6", K::CheckBox, 8, 182, 221, 20, "Afstand"},
    {"SndCheck14", "Frame6", K::CheckBox, 8, 206, 221, 20, "Toon X,Y"},

    // Page Misc.
    {"Frame5", "Frame100", K::Frame, PageLeft, PageTop, 481, 278},
    {"Frame51", "Frame5", K::Frame, 8, 8, 300, 200},
    {"Label10", "Frame51", K::Label, 8, 6, 284, 16, "Diverse:"},
    {"command8", "Frame51", K::Button, 8, 26, 96, 28, "KE&YB."},
    {"Toetsje", "Frame51", K::ValueBox, 112, 28, 112, 24},
    {"Menu1", "Frame51", K::Button, 8, 60, 96, 28, "&MENU"},
    {"MText", "Frame51", K::ValueBox, 112, 62, 112, 24},
    {"Command9", "Frame51", K::Button, 8, 94, 96, 28, "KLEUR"},
    {"zw1", "Frame51", K::ValueBox, 112, 96, 112, 24},
    {"Label12", "Frame51", K::Label, 8, 132, 284, 16, "Routeafspeelsnelheid:"},
    {"Slider1", "Frame51", K::Slider, 8, 150, 200, 24, "", 10, 0},
    {"Frame7", "Frame5", K::Frame, 316, 8, 157, 70},
    {"Command10", "Frame7", K::Button, 8, 8, 112, 28, "AUTO ZOEK"},
    {"Tzoek1", "Frame7", K::ValueBox, 8, 40, 112, 24},
});

// Ties a help text to an object name from Rows. The name must match in case too, as with command8,
// because buildForm1Layout uses the widget it looks up without a null check.
struct ToolTip {
    const char* widget;
    const char* text;
};

// Dutch only, shown in both languages.
const auto ToolTips = std::to_array<ToolTip>({
    {"Scomm1", "Weergave van rijsnelheid in kmh, mph of kts"},
    {"Rate1", "Interface met GPS ontvanger: Baudsnelheid (default=4800)"},
    {"Par1", "Interface met GPS-ontvanger: Wel of geen Pariteit (default=1)"},
    {"Bit1", "Interface met GPS-ontvanger: aantal significante bits (default=8)"},
    {"Command5", "Interface met GPS-ontvanger: Seriele poort (Com-1 t/m Com-4)"},
    {"Label7", "Interface met GPS-ontvanger"},
    {"Routesave",
     "Al dan niet opslaan van gereden routes (tijdstip, positie, snelheid, hoogte etc.) in ROUTE1.KVL"},
    {"Command7", "Plaats op het scherm waar KVL navigator de navigatie-info toont (advies: BOVEN)"},
    {"Garm1",
     "Weergave van routes op basis van Garmin-files of de door KVL navigator opgeslagen route-info."},
    {"Command10", "T.b.v. KVL-Navigator voor Bitmaps "},
    {"Menu1", "Vormgeving van de menu-schermen: Klein, Groot of Fraai"},
    {"command8", "Met muis in te toetsen keyboard: groot of klein formaat"},
    {"Command9", "Kleuren op dit scherm (wit of groen); Wit toont beter op monochroom scherm"},
    {"Slider1", "Snelheid voor afspelen van gereden routes"},
    {"Command6", "Terug naar Menu"},
});

// The names run from 8 straight to 11 and change from SND to Snd there; lookups by object name see
// the difference. Check1 is not in this table, so a loop over checkBoxFields does not reach it.
constexpr FieldBinding CheckBoxFields[] = {
    {"SNDCheck1", "SpeakSpeed"},         {"SNDCheck2", "SpeakHeading"},
    {"SNDCheck3", "SpeakPosition"},      {"SNDCheck4", "SpeakWarning"},
    {"SNDCheck5", "SpeakSpeedUnitWord"}, {"SNDCheck6", "SpeakDegreesWord"},
    {"SNDCheck7", "SpeakPositionWord"},  {"SNDCheck8", "SpeakCompassPoint"},
    {"SndCheck11", "SpeakWhereAmI"},     {"SndCheck12", "SpeakDirection"},
    {"SndCheck13", "SpeakDistance"},     {"SndCheck14", "ShowXY"},
};

// The highest value a field can get from its slider is the max in Rows: 10 for Slider1 and
// Slider2, 15 for Slider3 and Slider4, 20 for Slider5. The lowest is 0.
constexpr FieldBinding SliderFields[] = {
    {"Slider1", "RoutePlaySpeed"}, {"Slider2", "SpeechSpeed"}, {"Slider3", "SpeakInterval"},
    {"Slider4", "PlaceNameCount"}, {"Slider5", "CrossSize"},
};

// A box belongs to a colour group by being listed here, not by its kind, so a new value box that
// must follow the group has to be added by name.
constexpr const char* GreenBoxes[] = {"plekje", "zw1",    "Toetsje", "RSText1", "DText1",
                                      "SnText", "BText1", "Ptext1",  "Ntext1",  "CText1",
                                      "MText",  "Ttaal1", "Tzoek1",  "SNDText1"};
// GMText is created as a ValueBox and starts green, while Klokje and Dagje start cyan as clock
// boxes; this list puts the three in one group.
constexpr const char* CyanBoxes[] = {"GMText", "Klokje", "Dagje"};

const QColor FrameLine{110, 110, 110};
const QColor LabelText{230, 230, 230};

// Changes one role in a copy of the widget's palette and puts the copy back, so roles set by
// earlier calls stay as they were. The colour holds for the active, inactive and disabled states
// alike, so it does not change when the window loses the focus.
void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

// The two picture buttons: a clock face and a calendar leaf.
QIcon drawnIcon(Kind kind)
{
    QPixmap pixmap(24, 24);
    // A new pixmap has undefined pixels; without this fill they would show around the round clock
    // face.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::white);
    // Every kind but ClockButton gets the calendar, so create must call this for the two picture
    // buttons only.
    if (kind == Kind::ClockButton) {
        p.drawEllipse(QRectF(2, 2, 20, 20));
        // Both hands start at the centre of the circle: the long one points straight up, the short
        // one close to four o'clock.
        p.drawLine(QPointF(12, 12), QPointF(12, 6));
        p.drawLine(QPointF(12, 12), QPointF(16, 14));
    } else {
        p.drawRect(QRectF(3, 4, 18, 17));
        p.fillRect(QRectF(3, 4, 18, 5), QColor(200, 0, 0));
        p.setPen(QPen(Qt::black, 1));
        // Two rows of four day dots, at x 6, 10, 14, 18 and y 13, 17: below the red bar, which
        // ends at y 9, and inside the leaf, which ends at 21.
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 4; ++col)
                p.drawPoint(QPointF(6 + 4 * col, 13 + 4 * row));
    }
    return QIcon(pixmap);
}

// Makes the bare widget with the look of its kind; buildForm1Layout adds the name and the place.
// The parent owns the result and deletes it with itself.
QWidget* create(const WidgetRow& row, QWidget* parent)
{
    const QString caption = QString::fromLatin1(row.caption);
    switch (row.kind) {
    case K::Frame: {
        auto* frame = new QFrame(parent);
        frame->setFrameShape(QFrame::Box);
        // A plain box frame draws its outline in the WindowText role, so this colours the line and
        // not a text.
        setColour(frame, QPalette::WindowText, FrameLine);
        setColour(frame, QPalette::Window, WindowGrey);
        // A child widget is see-through by default. The five pages share one place, and Frame32
        // covers Frame31 at the same 233 by 120 size, so each frame must paint its own ground to
        // hide what lies beneath.
        frame->setAutoFillBackground(true);
        return frame;
    }
    case K::Label:
    case K::PictureText: {
        auto* label = new QLabel(caption, parent);
        // Child widgets inherit palette colours, so without its own WindowText a label would take
        // the dim line colour of the frame around it.
        setColour(label, QPalette::WindowText, row.kind == K::Label ? LabelText : Qt::black);
        return label;
    }
    case K::Button:
        return new QPushButton(caption, parent);
    case K::ClockButton:
    case K::CalendarButton: {
        auto* button = new QPushButton(parent);
        button->setIcon(drawnIcon(row.kind));
        button->setIconSize(QSize(24, 24));
        return button;
    }
    case K::ValueBox:
    case K::ClockBox:
    case K::VoiceBox: {
        auto* box = new QLineEdit(parent);
        // The voice box alone stays editable, can take the focus and keeps the default colours.
        if (row.kind != K::VoiceBox) {
            box->setReadOnly(true);
            // Read-only boxes could still take the focus; this keeps them out of the Tab order and
            // leaves the focus where it was when one is clicked.
            box->setFocusPolicy(Qt::NoFocus);
            setColour(box, QPalette::Base, ValueBoxBlack);
            setColour(box, QPalette::Text, row.kind == K::ClockBox ? ClockCyan : ValueGreen);
        }
        if (row.kind == K::ClockBox) {
            QFont font = box->font();
            font.setPointSize(12);
            font.setBold(true);
            box->setFont(font);
        } else if (row.kind == K::VoiceBox) {
            QFont font = box->font();
            // The size is fractional, and setPointSize takes whole points only.
            font.setPointSizeF(9.75);
            font.setBold(true);
            box->setFont(font);
        }
        return box;
    }
    case K::CheckBox: {
        auto* check = new QCheckBox(caption, parent);
        // A design state only: no signal is connected yet, so ticking the box here writes no
        // field.
        check->setChecked(true);
        setColour(check, QPalette::WindowText, LabelText);
        return check;
    }
    case K::Slider: {
        auto* slider = new QSlider(Qt::Horizontal, parent);
        slider->setRange(0, row.max);
        slider->setValue(row.value);
        // Qt's default page step is 10, which would carry a 0 to 10 slider from one end to the
        // other in a single step.
        slider->setPageStep(1);
        slider->setTickPosition(QSlider::TicksBelow);
        return slider;
    }
    case K::HScroll:
    case K::VScroll: {
        auto* bar = new QScrollBar(row.kind == K::HScroll ? Qt::Horizontal : Qt::Vertical, parent);
        // Both bars get the same range, so the two directions of the correction are counted on one
        // scale. They start at 0.
        bar->setRange(0, CorrectionScrollMax);
        bar->setPageStep(CorrectionScrollLargeStep);
        return bar;
    }
    case K::TabStrip: {
        auto* tabs = new QTabBar(parent);
        // The tabs are made without text. Their number must equal the number of entries tabTexts
        // returns, which is five in both languages.
        for (int i = 0; i < 5; ++i)
            tabs->addTab(QString());
        tabs->setExpanding(false);
        // Setting both roles keeps the tab text light whichever of the two the style draws it
        // with.
        setColour(tabs, QPalette::WindowText, LabelText);
        setColour(tabs, QPalette::ButtonText, LabelText);
        return tabs;
    }
    case K::Picture:
        return new XyPicture(parent);
    }
    // Not reached while every kind has a case above. A new kind needs its own case, because
    // buildForm1Layout uses the result unchecked.
    return nullptr;
}

} // namespace

QPoint frame100Position(QSize screen)
{
    // The formula works in twips, 15 to a pixel.
    constexpr int Twips = 15, AreaWidth = 640, AreaHeight = 480, CaptionAndBar = 40;
    // A 1024 pixel wide screen gives 384 * 15 / 2 = 2880 twips, or 192 pixels. An odd difference
    // rounds down: 1025 also gives 192. A screen narrower than 640 gives a negative number, which
    // becomes 0.
    const int left = std::max(0, (screen.width() - AreaWidth) * Twips / 2);
    // For a height of 768 this is 248 * 15 / 2 = 1860 twips, or 124 pixels; for 480 the difference
    // is -40 and the top becomes 0.
    const int top = std::max(0, (screen.height() - CaptionAndBar - AreaHeight) * Twips / 2);
    return {left / Twips, top / Twips};
}

// To be called once, before the form is shown: Qt does not show children added to a window that is
// already visible, and a second call would create every name twice.
void buildForm1Layout(QWidget* form)
{
    form->setObjectName(QStringLiteral("Form1"));
    setColour(form, QPalette::Window, WindowGrey);
    form->setAutoFillBackground(true);
    // Holds the widgets made so far by name, starting with the form itself so that Frame100 finds
    // its parent.
    QHash<QString, QWidget*> made{{QStringLiteral("Form1"), form}};
    for (const auto& row : Rows) {
        // A parent name not yet in the hash would give null, and the widget would become a
        // separate window. This is why the order of Rows matters; it also decides stacking, as
        // later siblings lie on top.
        QWidget* widget = create(row, made.value(QString::fromLatin1(row.parent)));
        widget->setObjectName(QString::fromLatin1(row.name));
        widget->setGeometry(row.x, row.y, row.w, row.h);
        // From here on later rows can name this widget as their parent. A repeated name would
        // replace the earlier widget in the hash.
        made.insert(widget->objectName(), widget);
    }
    for (const auto& tip : ToolTips)
        made.value(QString::fromLatin1(tip.widget))->setToolTip(QString::fromLatin1(tip.text));
}

// The view points into a constant table that lives as long as the program, so callers may keep it.
std::span<const FieldBinding> checkBoxFields()
{
    return CheckBoxFields;
}

std::span<const FieldBinding> sliderFields()
{
    return SliderFields;
}

std::span<const char* const> greenValueBoxes()
{
    return GreenBoxes;
}

std::span<const char* const> cyanValueBoxes()
{
    return CyanBoxes;
}

// Leaves the Base role alone, so the box keeps whatever ground it has.
void setTextColour(QWidget* widget, const QColor& colour)
{
    setColour(widget, QPalette::Text, colour);
}

void setBoxColours(QWidget* box, const QColor& text, const QColor& ground)
{
    setColour(box, QPalette::Text, text);
    setColour(box, QPalette::Base, ground);
}

} // namespace kelvaro
