#include "navigator/shell/window/Form2.h"

#include "navigator/map/MapPicture.h"
#include "navigator/map/MapScrollBar.h"
#include "navigator/night/NightColours.h"
#include "navigator/shell/dashboard/Dashboard.h"
#include "navigator/shell/dashboard/Twips.h"
#include "navigator/shell/texts/ShellTexts.h"
#include "navigator/shell/window/CachedStyle.h"
#include "navigator/shell/window/FittedText.h"
#include "navigator/shell/window/ShapeWidget.h"
#include "navigator/shell/window/WindowLayout.h"
#include "platform/automation/Journal.h"
#include "platform/automation/TextReadEvent.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>

#include <utility>

namespace shell {

using namespace Qt::StringLiterals;

namespace {

const QColor ValueText(0, 255, 0); // value texts in colour (ScreenColour "0")
const QColor ValueTextWhite(255, 255, 255);
const QColor OldValueText(128, 128, 128); // a fix's read-outs once the receiver has gone quiet
const QColor ValueBackground(0, 0, 0);
const QColor TitleText(255, 255, 0);
const QColor StatusText(255, 255, 255);
const QColor StatusBackground(0, 96, 0);
const QColor CornerBackground(192, 192, 192);
const QColor RadarOuter(128, 128, 128); // Shape3
const QColor RadarInner(0, 128, 0);     // Shape1
const QColor RadarCentre(0, 64, 0);     // Shape2

constexpr int BasePointSize = 8;
constexpr double PositionPointSize = 13.5; // Latid and Longi
constexpr double StatusPointSize = BasePointSize + 2;

void setColours(QWidget* w, const QColor& text, const QColor& background)
{
    QPalette p = w->palette();
    for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        p.setColor(role, text);
    for (auto role : {QPalette::Base, QPalette::Window, QPalette::Button})
        p.setColor(role, background);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void setTextColour(QWidget* w, const QColor& text)
{
    QPalette p = w->palette();
    for (auto role : {QPalette::Text, QPalette::WindowText})
        p.setColor(role, text);
    w->setPalette(p);
}

void setPointSize(QWidget* w, double points, bool bold = false)
{
    QFont f = w->font();
    f.setPointSizeF(points);
    f.setBold(bold);
    w->setFont(f);
}

// What a person does to a box, which may move its caret.
bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::InputMethod:
    case QEvent::FocusIn:
        return true;
    default:
        return false;
    }
}

template <typename W> W* named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QFrame* frame(QWidget* parent, const char* name)
{
    auto* f = named(new QFrame(parent), name);
    f->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    return f;
}

QLineEdit* box(QWidget* parent, const char* name, const QString& text = {})
{
    auto* b = named(new QLineEdit(text, parent), name);
    return b;
}

// One style for every window's boxes and map scroll bars, living as long as
// the application.
QStyle* cachedStyle()
{
    static QPointer<CachedStyle> style;
    if (!style) {
        style = new CachedStyle;
        style->setParent(qApp);
    }
    return style;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    return named(new QPushButton(caption, parent), name);
}

QSlider* slider(QWidget* parent, const char* name, int maximum)
{
    auto* s = named(new QSlider(Qt::Horizontal, parent), name);
    s->setRange(0, maximum);
    return s;
}

} // namespace

Form2::Form2(platform::Journal& journal, QWidget* parent) : QWidget(parent), journal_(journal)
{
    setObjectName(u"Form2"_s);
    setWindowTitle(u"Ventoro"_s);
    setPointSize(this, BasePointSize);
    createReadouts();
    createCommands();
    createPanels();
    createMapPicture();
    placeAndColour();
    connectFieldBehaviours();
}

// The read-outs of the fix with the map database's two buttons (Frame3).
void Form2::createReadouts()
{
    Frame3 = frame(this, "Frame3");
    Speed = box(Frame3, "Speed");
    Smode = box(Frame3, "Smode");
    Koers = box(Frame3, "Koers");
    Windr = box(Frame3, "Windr");
    NSText = box(Frame3, "NSText");
    Latid = box(Frame3, "Latid");
    EWText = box(Frame3, "EWText");
    Longi = box(Frame3, "Longi");
    Text3 = named(new QLabel(u"X"_s, Frame3), "Text3");
    Xtext = box(Frame3, "Xtext");
    Text4 = named(new QLabel(u"Y"_s, Frame3), "Text4");
    Ytext = box(Frame3, "Ytext");
    Tijds = box(Frame3, "Tijds", u"00:00:00"_s);
    Datum = box(Frame3, "Datum", u" 01 JAN'98"_s);
    Command12 = button(Frame3, "Command12", u"&AUTO"_s);
    Command13 = button(Frame3, "Command13", u"&ZOEK"_s);
}

// The zoom buttons (Frame9) and the commands (Frame7).
void Form2::createCommands()
{
    Frame9 = frame(this, "Frame9");
    Zoom0 = button(Frame9, "Zoom0", u"o"_s);
    ZoomU = button(Frame9, "ZoomU", u"-"_s);
    ZoomI = button(Frame9, "ZoomI", u"+"_s);
    Zoom0->setToolTip(u"Zoom-maximaal uit tot totale kaart"_s);
    ZoomU->setToolTip(u"Uitzoomen"_s);
    ZoomI->setToolTip(u"InZoomen"_s);
    Ztext = box(Frame9, "Ztext");

    Frame7 = frame(this, "Frame7");
    Command1 = button(Frame7, "Command1", u"&RTE"_s);
    Command3 = button(Frame7, "Command3", u"&XY"_s);
    Command4 = button(Frame7, "Command4", u"&LaLo"_s);
    Command2 = button(Frame7, "Command2", u"LAA&D"_s);
    Navig1 = button(Frame7, "Navig1", u"&NAV"_s);
    Command6 = button(Frame7, "Command6", u"?"_s);
    SetupCommand = button(Frame7, "SetupCommand", u"SET&UP"_s);
    cmdQuit = button(Frame7, "cmdQuit", u"S&TOP"_s);
}

// The dashboard, the play-back group (Frame10), the map database's group
// (Frame1) and the status line (Frame2).
void Form2::createPanels()
{
    Picture2 = named(new Dashboard(this), "Picture2");

    Frame10 = frame(this, "Frame10");
    Text7 = box(Frame10, "Text7");
    HScroll1 = named(new QScrollBar(Qt::Horizontal, Frame10), "HScroll1");
    HScroll2 = named(new QScrollBar(Qt::Horizontal, Frame10), "HScroll2");
    Play1 = button(Frame10, "Play1", u"&PLAY"_s);
    Slider1 = slider(Frame10, "Slider1", 10);
    ProgressBar1 = named(new QProgressBar(Frame10), "ProgressBar1");
    ProgressBar1->setTextVisible(false);

    // Above the dashboard and the play-back group when shown.
    Frame1 = frame(this, "Frame1");
    Frame1->setAutoFillBackground(true); // the dashboard lies under it
    Mtitel = box(Frame1, "Mtitel", u"         [MAP-TITLE]"_s);
    Command14 = button(Frame1, "Command14", u"&AUTO"_s);
    Command16 = button(Frame1, "Command16", u"&CALIBR."_s);
    Command15 = button(Frame1, "Command15", u"&TERUG"_s);

    Frame2 = frame(this, "Frame2");
    Label6 = named(new QLabel(Frame2), "Label6");

    // Under the status line while route mode is on.
    Frame11 = frame(this, "Frame11");
    PlayPaceText = named(new QLabel(Frame11), "PlayPaceText");
    PlayPace = slider(Frame11, "PlayPace", 0);
}

// The map picture with its corner labels, the radar, the scroll bars, the
// serial log box and the sliders beside it.
void Form2::createMapPicture()
{
    Picture1 = named(new map::MapPicture(this), "Picture1");
    TextLB = box(Picture1, "TextLB");
    TextRB = box(Picture1, "TextRB");
    TextLO = box(Picture1, "TextLO");
    TextRO = box(Picture1, "TextRO");
    // Created from the back: the grey rim, the green face, the centre dot.
    Shape3 = named(new ShapeWidget(RadarOuter, Picture1), "Shape3");
    Shape1 = named(new ShapeWidget(RadarInner, Picture1), "Shape1");
    Shape2 = named(new ShapeWidget(RadarCentre, Picture1), "Shape2");
    HScroll3 = named(new map::MapScrollBar(Qt::Horizontal, this), "HScroll3");
    VScroll3 = named(new map::MapScrollBar(Qt::Vertical, this), "VScroll3");
    Text8 = box(this, "Text8");
    Text8->setFrame(false);
    Text8->setReadOnly(true);

    Text1 = named(new LogBox(this), "Text1");
    Check1 = named(new QCheckBox(u"Moving map"_s, this), "Check1");
    Check1->setChecked(true);
    Slider3 = slider(this, "Slider3", 20);
    rou1 = slider(this, "rou1", 10);

    const char* testNames[] = {"Command5", "Command7", "Command8", "Command9", "Command10", "Command11"};
    const QString testCaptions[] = {u"XpxLR"_s, u"YpxLR"_s, u"Xshift"_s, u"Yshift"_s, u"XpxRL"_s, u"YpxRL"_s};
    for (std::size_t i = 0; i < testButtons.size(); ++i) {
        testButtons[i] = button(this, testNames[i], testCaptions[i]);
        testButtons[i]->hide();
    }
}

// The designed places, fonts and colours.
void Form2::placeAndColour()
{
    // The designed places.
    for (const auto& entry : designLayout()) {
        if (QLatin1String(entry.container) == u"Picture1")
            continue; // centred in the picture by applyScreen
        if (auto* w = findChild<QWidget*>(QLatin1String(entry.widget)))
            w->setGeometry(twipsToPixels(entry.twips));
    }

    // Fonts and colours.
    setPointSize(Speed, 18, true);
    setPointSize(Latid, PositionPointSize);
    setPointSize(Longi, PositionPointSize);
    setPointSize(Label6, StatusPointSize, true);
    // A fix sets these every time; their digits, signs and compass letters
    // look the same unshaped, and shaping was a tenth of a fix's time.
    for (QWidget* perFix : {Speed, Koers, Windr, Latid, Longi, Xtext, Ytext, Tijds}) {
        QFont f = perFix->font();
        f.setStyleStrategy(QFont::PreferNoShaping);
        perFix->setFont(f);
    }
    valueColour_ = ValueText;
    for (QWidget* w : valueTexts())
        setColours(w, valueColour_, ValueBackground);
    setColours(Mtitel, TitleText, ValueBackground);
    setColours(Label6, StatusText, StatusBackground);
    setColours(Frame2, StatusText, StatusBackground);
    for (QLineEdit* corner : {TextLB, TextRB, TextLO, TextRO}) {
        setColours(corner, Qt::black, CornerBackground);
        setPointSize(corner, BasePointSize - 1);
        corner->setFrame(false);
    }

    for (QLineEdit* box : findChildren<QLineEdit*>())
        box->setStyle(cachedStyle());
    for (QScrollBar* mapBar : {HScroll3, VScroll3})
        mapBar->setStyle(cachedStyle());

    Frame1->hide();
    Frame10->hide();
    Frame11->hide();
    // The serial log box lies off the window for inspection only. Hidden, it
    // lays out no line of the log (a visible one shapes every sentence to
    // keep its scroll bar right) and no key ever tabs into it.
    Text1->hide();
}

void Form2::connectFieldBehaviours()
{
    for (QLineEdit* box : findChildren<QLineEdit*>())
        showStartOfProgramTexts(box);

    // The small field behaviours.
    connect(Command12, &QPushButton::clicked, Frame1, &QWidget::show);
    connect(Command15, &QPushButton::clicked, Frame1, &QWidget::hide);
    for (QLineEdit* hemisphere : {NSText, EWText}) {
        connect(hemisphere, &QLineEdit::textChanged, hemisphere, [hemisphere](const QString& text) {
            const QString upper = text.toUpper();
            if (upper != text) {
                const int cursor = hemisphere->cursorPosition();
                hemisphere->setText(upper);
                hemisphere->setCursorPosition(cursor);
            }
        });
    }
    // One filter for every object of the program: a second one on a box
    // would see each of its events twice (and run each key's command twice).
    qApp->installEventFilter(this);
}

Form2::~Form2()
{
    qApp->removeEventFilter(this);
}

void Form2::applyLanguage(const QString& language)
{
    for (const auto& row : captionTable()) {
        auto* w = findChild<QWidget*>(QLatin1String(row.widget));
        if (!w)
            continue;
        const QString& text = row.text.in(language);
        if (row.kind == CaptionKind::Tooltip)
            w->setToolTip(text);
        else if (auto* b = qobject_cast<QPushButton*>(w))
            b->setText(text);
    }
}

void Form2::applyScreenColour(const QString& screenColour)
{
    valueColour_ = screenColour == u"1" ? ValueTextWhite : ValueText;
    for (QWidget* w : valueTexts())
        setTextColour(w, valueColour_);
    readoutsOld_ = false;
}

void Form2::setReadoutsOld(bool old)
{
    if (old == readoutsOld_)
        return;
    readoutsOld_ = old;
    showReadoutColours();
}

void Form2::setNightColours(bool night)
{
    nightColours_ = night;
    showReadoutColours();
}

void Form2::showReadoutColours()
{
    const QColor day = readoutsOld_ ? OldValueText : valueColour_;
    // At night as the night palettes show a text on its background.
    const QColor shown = nightColours_ ? night::nightText(day, ValueBackground) : day;
    for (QLineEdit* w :
         {Speed, Smode, Koers, Windr, NSText, EWText, Latid, Longi, Xtext, Ytext, Tijds, Datum})
        setTextColour(w, shown);
}

void Form2::applyScreen(QSize screen)
{
    const ScreenLayout layout = screenLayout(screen);
    resize(layout.window);
    scalePanel(layout.panelScale);
    // Every position the read-outs can show fits them, at every size.
    for (QLineEdit* position : {Latid, Longi})
        setPointSize(position,
                     fittingPointSize(*position, LongestPositionText, PositionPointSize * panelScale_));
    Picture2->setVisible(layout.dashboardShown);
    Picture1->setGeometry(layout.mapPicture);
    HScroll3->setGeometry(layout.horizontal);
    VScroll3->setGeometry(layout.vertical);
    Text8->setGeometry(layout.titleLine);
    Picture1->placeInside(TextLB, layout.cornerLB);
    Picture1->placeInside(TextRB, layout.cornerRB);
    Picture1->placeInside(TextLO, layout.cornerLO);
    Picture1->placeInside(TextRO, layout.cornerRO);
    const QSize inside = Picture1->insideSize();
    for (ShapeWidget* shape : {Shape3, Shape1, Shape2})
        Picture1->placeInside(shape, centredShape(shape->objectName(), inside));
}

void Form2::scalePanel(double scale)
{
    if (scale == panelScale_)
        return;
    if (designFonts_.empty()) {
        designFonts_.emplace_back(this, font().pointSizeF());
        for (QWidget* w : findChildren<QWidget*>())
            designFonts_.emplace_back(w, w->font().pointSizeF());
    }
    panelScale_ = scale;
    for (const auto& entry : designLayout()) {
        if (QLatin1String(entry.container) == u"Picture1")
            continue;
        if (auto* w = findChild<QWidget*>(QLatin1String(entry.widget)))
            w->setGeometry(scaledTwipsToPixels(entry.twips, scale));
    }
    // The map's corner boxes and title line keep their size: they lie by
    // the map, not in the panel.
    for (const auto& [widget, points] : designFonts_) {
        if (widget->parentWidget() == Picture1 || widget == Text8)
            continue;
        QFont f = widget->font();
        f.setPointSizeF(points * scale);
        widget->setFont(f);
    }
}

void Form2::setStatus(const QString& text)
{
    if (status() == text)
        return;
    // Each fix sets a status or two: the event's JSON is made when it is taken.
    journal_.recordLater(u"status"_s, [text] { return QJsonObject{{u"text"_s, text}}; });
    // The line takes the status at the next round of events. A fix's steps
    // set one status and then another, and the line's bold text is laid out
    // and painted again only when the status it shows changes.
    if (!pendingStatus_)
        QMetaObject::invokeMethod(this, &Form2::showStatus, Qt::QueuedConnection);
    pendingStatus_ = text;
}

void Form2::showStatus()
{
    if (!pendingStatus_)
        return;
    const QString text = *std::exchange(pendingStatus_, std::nullopt);
    if (Label6->text() == text)
        return;
    // A long map title shrinks to fit the line rather than lose its end.
    const double points = fittingPointSize(*Label6, text, StatusPointSize * panelScale_);
    if (Label6->font().pointSizeF() != points)
        setPointSize(Label6, points, true);
    Label6->setText(text);
}

QString Form2::status() const
{
    return pendingStatus_ ? *pendingStatus_ : Label6->text();
}

// setText leaves the caret at the end, also when the text stays the same,
// and a box then shows the end of a text longer than itself. A fixed text
// field shows the start of what the program puts in; the caret the user
// types or moves stays where the user put it, and so does a selection
// (setText clears it; typing replaces it).
void Form2::showStartOfProgramTexts(QLineEdit* box)
{
    box->setCursorPosition(0);
    connect(box, &QLineEdit::textChanged, box, [box] {
        if (!box->isModified())
            box->setCursorPosition(0);
    });
    connect(box, &QLineEdit::cursorPositionChanged, box, [this, box] {
        if (!box->isModified() && !box->hasSelectedText() && box != userInputTarget_)
            box->setCursorPosition(0);
    });
}

std::array<QWidget*, 14> Form2::valueTexts() const
{
    return {Speed,  Smode, Koers, Windr, Text3, Text4, EWText,
            NSText, Latid, Longi, Xtext, Ytext, Tijds, Datum};
}

bool Form2::isPositionBox(QObject* object) const
{
    return object == Latid || object == Longi || object == Xtext || object == Ytext;
}

bool Form2::previewKey(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    // Only the first delivery, to the window's focus widget (or the window
    // itself when nothing has the focus), not the ones it propagates to
    // parents.
    QWidget* target = event == replayedKey_ ? replayedTarget_.data() : focusWidget();
    if (!target)
        target = this;
    if (watched != target || (target != this && !isAncestorOf(target)))
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // A key typed while an earlier one's command still runs (its handler
    // handles events) waits until that key has reached its widget.
    if (event != replayedKey_ && (handlingKey_ || !heldKeys_.empty())) {
        heldKeys_.push_back({target, std::unique_ptr<QKeyEvent>(static_cast<QKeyEvent*>(key->clone()))});
        return true;
    }
    if (!keyPreview_ || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    handlingKey_ = true;
    for (const QChar c : key->text())
        emit keyTyped(c);
    handlingKey_ = false;
    // This key goes on to its widget when the filter returns; the held ones
    // follow it in the order typed.
    if (!heldKeys_.empty())
        QMetaObject::invokeMethod(this, &Form2::deliverHeldKeys, Qt::QueuedConnection);
    return false;
}

void Form2::deliverHeldKeys()
{
    while (!heldKeys_.empty() && !handlingKey_) {
        HeldKey held = std::move(heldKeys_.front());
        heldKeys_.pop_front();
        if (!held.target)
            continue; // its widget is gone
        replayedKey_ = held.event.get();
        replayedTarget_ = held.target;
        QCoreApplication::sendEvent(held.target, held.event.get());
        replayedKey_ = nullptr;
    }
}

bool Form2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label6 && event->type() == platform::textReadEventType())
        showStatus();
    if (previewKey(watched, event))
        return true;
    // A person's event and what its handlers do, until the event loop turns
    // again: the caret moves of the program's later steps are the program's.
    if (isUserInput(event->type())) {
        if (!userInputTarget_)
            QMetaObject::invokeMethod(
                this, [this] { userInputTarget_ = nullptr; }, Qt::QueuedConnection);
        userInputTarget_ = watched;
    }
    if (event->type() == QEvent::MouseButtonDblClick && (isPositionBox(watched) || watched == Mtitel)) {
        static_cast<QLineEdit*>(watched)->clear();
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease && isPositionBox(watched)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint()))
            emit positionBoxClicked();
    }
    return QWidget::eventFilter(watched, event);
}

void Form2::closeEvent(QCloseEvent* event)
{
    emit closing();
    event->accept();
}

} // namespace shell
