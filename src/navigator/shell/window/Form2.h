#pragma once
// The main window Form2, caption "Ventoro": the read-outs, the command
// buttons, the map picture with its scroll bars, the dashboard, the route
// play-back group and the status line, every widget under its design name
// (object name and member). The window only shows and forwards: it keeps
// the small field behaviours (double-click empties a position box, the
// hemisphere boxes upper-case what is typed, AUTO/TERUG show and hide
// Frame1) and hands keys, clicks and the close to its owner.

#include "navigator/shell/window/LogBox.h"

#include <QKeyEvent>
#include <QPointer>
#include <QColor>
#include <QWidget>
#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QSlider;

namespace platform {
class Journal;
}
namespace map {
class MapPicture;
}

namespace shell {

class Dashboard;
class ShapeWidget;

class Form2 : public QWidget {
    Q_OBJECT
public:
    explicit Form2(platform::Journal& journal, QWidget* parent = nullptr);
    ~Form2() override;

    // Captions and tool tips of table T1 for a language.
    void applyLanguage(const QString& language);
    // ScreenColour "1": the value texts white.
    void applyScreenColour(const QString& screenColour);
    // The read-outs of a fix show a position that is old (grey) or the
    // position now (their colour of ScreenColour).
    void setReadoutsOld(bool old);
    // The read-outs' colours follow the window's night colours.
    void setNightColours(bool night);
    // Window size, map picture, scroll bars, corner boxes, shapes and the
    // dashboard's visibility for a screen size in pixels.
    void applyScreen(QSize screen);

    // The status line; every change is journalled.
    void setStatus(const QString& text);
    QString status() const;

    // Key preview: while on, every character key typed in the window is
    // offered to keyTyped before the focused widget gets it.
    bool keyPreview() const { return keyPreview_; }
    void setKeyPreview(bool on) { keyPreview_ = on; }

    // Read-outs and fields (Frame3).
    QFrame* Frame3;
    QLineEdit *Speed, *Smode, *Koers, *Windr, *NSText, *EWText, *Latid, *Longi, *Xtext, *Ytext, *Tijds,
        *Datum;
    QLabel *Text3, *Text4;
    QPushButton *Command12, *Command13;
    // Zoom (Frame9).
    QFrame* Frame9;
    QPushButton *Zoom0, *ZoomU, *ZoomI;
    QLineEdit* Ztext;
    // Commands (Frame7).
    QFrame* Frame7;
    QPushButton *Command1, *Command3, *Command4, *Command2, *Navig1, *Command6, *SetupCommand, *cmdQuit;
    // Map title and calibration (Frame1).
    QFrame* Frame1;
    QPushButton *Command14, *Command16, *Command15;
    QLineEdit* Mtitel;
    // Dashboard.
    Dashboard* Picture2;
    // Route play-back (Frame10).
    QFrame* Frame10;
    QLineEdit* Text7;
    QScrollBar *HScroll1, *HScroll2;
    QPushButton* Play1;
    QSlider* Slider1;
    QProgressBar* ProgressBar1;
    // Status (Frame2).
    QFrame* Frame2;
    QLabel* Label6;
    // The pace of the play-back and the track display (Frame11): a step of
    // the pace factors, and the factor shown.
    QFrame* Frame11;
    QSlider* PlayPace;
    QLabel* PlayPaceText;
    // The map picture, its corner boxes, scroll bars, text line and shapes.
    map::MapPicture* Picture1;
    QLineEdit *TextLB, *TextRB, *TextLO, *TextRO;
    QScrollBar *HScroll3, *VScroll3;
    QLineEdit* Text8;
    ShapeWidget *Shape1, *Shape2, *Shape3;
    // Off the visible area.
    LogBox* Text1;
    QCheckBox* Check1;
    QSlider *Slider3, *rou1;
    // Kept for testing, never shown: Command5, Command7 .. Command11.
    std::array<QPushButton*, 6> testButtons;

signals:
    // A character key under key preview ("\x1b" is Escape).
    void keyTyped(QChar key);
    // A click on Latid, Longi, Xtext or Ytext.
    void positionBoxClicked();
    // The window's close box.
    void closing();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The constructor's parts, in order.
    void createReadouts();
    void createCommands();
    void createPanels();
    void createMapPicture();
    void placeAndColour();
    void connectFieldBehaviours();
    // The read-outs whose texts show values (and their X and Y labels).
    std::array<QWidget*, 14> valueTexts() const;
    bool isPositionBox(QObject* object) const;
    void showStartOfProgramTexts(QLineEdit* box);
    // A key press reaches HandleKey first (with key preview on), then its
    // widget; true when it is held back behind an earlier key.
    bool previewKey(QObject* watched, QEvent* event);
    void deliverHeldKeys();
    // The status line shows the last status set.
    void showStatus();

    platform::Journal& journal_;
    bool keyPreview_ = true;
    // Keys typed while an earlier key's command ran, with their widgets.
    struct HeldKey {
        QPointer<QWidget> target;
        std::unique_ptr<QKeyEvent> event;
    };
    std::deque<HeldKey> heldKeys_;
    bool handlingKey_ = false;
    const QEvent* replayedKey_ = nullptr; // a held key on its way to its widget
    QPointer<QWidget> replayedTarget_;
    bool readoutsOld_ = false;
    bool nightColours_ = false;
    void showReadoutColours();
    QColor valueColour_;
    std::optional<QString> pendingStatus_; // set, not yet shown
    // The panel's places and fonts at a scale of its design (WindowLayout).
    void scalePanel(double scale);
    double panelScale_ = 1.0;
    std::vector<std::pair<QPointer<QWidget>, double>> designFonts_; // point sizes by design
    // The object a person's key or mouse event went to in this turn of the
    // event loop; only compared, never used.
    const QObject* userInputTarget_ = nullptr;
};

} // namespace shell
