/*
 * Makes a corner file for the shown bitmap from two points the user types and clicks. run() asks
 * for the points one after the other, takePoint() joins each click to the texts in the position
 * boxes, and the pair is either refused, which mostly starts the round again, or turned into
 * letters, corner labels and the file's bytes. The click wait runs a nested event loop: the
 * picture's press signal sets pictureClickButton_ while waitForClick() pumps events and looks at
 * it. Only the boxes and the file receive the result; the edges in the map state are not touched
 * here.
 */
#include "navigator/shell/commands/CalibrationCommand.h"

#include "navigator/map/MapPicture.h"
#include "navigator/map/MapState.h"
#include "navigator/map/MapView.h"
#include "navigator/map/PictureClipper.h"
#include "navigator/map/ZoomGeometry.h"
#include "navigator/shell/texts/CalibrationTexts.h"
#include "navigator/shell/window/Form2.h"
#include "navigator/shell/window/MainState.h"
#include "platform/EventPump.h"
#include "platform/Platform.h"
#include "text/TextRules.h"

#include <QLineEdit>
#include <QScrollBar>
#include <algorithm>

namespace shell {

using namespace map;

using namespace Qt::StringLiterals;

namespace {

// Mouse buttons as the picture reports them: 1 left, 2 right, 4 middle.
int buttonNumber(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    // Other buttons give 0, which waitForClick() takes for no press, so its wait goes on.
    default:
        return 0;
    }
}

// A click wait wakes at least this often to follow the pointer in the
// status line when no event comes.
constexpr int PointerFollowMs = 100;
const QString TemporaryCornerFile = u"TempMap1.dbm"_s;

} // namespace

CalibrationCommand::CalibrationCommand(MapCommands::Parts parts) : p_(parts)
{
    // The lambda holds this while the connection belongs to the picture, so the command has to
    // live as long as the picture can send presses.
    QObject::connect(p_.window.Picture1, &map::MapPicture::pressed, p_.window.Picture1,
                     [this](Qt::MouseButton button) { pictureClickButton_ = buttonNumber(button); });
}

// The last four characters are replaced whatever they are, so the path needs a dot and three
// letters: "town.bmp" gives "town.dbm", and so does the "town.WAV" that speakMapName() leaves
// behind. The temporary name comes out unchanged.
QString CalibrationCommand::cornerFilePath(const QString& mapPath)
{
    const QString name = mapPath.isEmpty() ? TemporaryCornerFile : mapPath;
    return text::left(name, int(name.size()) - 4) + u".dbm"_s;
}

void CalibrationCommand::info(const MessageText& box)
{
    p_.services.dialogs->message(box.title, box.lines, platform::Dialogs::Icon::Info);
}

void CalibrationCommand::run()
{
    Form2& w = p_.window;
    const QString& language = p_.main.Settings.Language;
    // Filled in once, before the loop: the second point, and a repeated round, start from what the
    // boxes then hold.
    w.Latid->setText(calibration::ExampleLatitude);
    w.Longi->setText(calibration::ExampleLongitude);
    w.NSText->setText(u"N"_s);
    w.EWText->setText(u"E"_s);

    Calibration result;
    for (;;) {
        info(firstInstructionMessage(language));
        const CalibrationPoint first = takePoint();
        info(secondInstructionMessage(language));
        const CalibrationPoint second = takePoint();
        const auto outcome =
            calibrate({w.Mtitel->text(), first, second, p_.clipper.clipWidth, p_.clipper.clipHeight});
        if (const auto* refusal = std::get_if<CalibrationRefusal>(&outcome)) {
            const MessageText box = calibrationRefusedMessage(*refusal, language);
            p_.services.dialogs->message(box.title, box.lines, platform::Dialogs::Icon::Error);
            // This refusal ends the procedure before any corner file is written; the others lead
            // back to the first instruction.
            if (*refusal == CalibrationRefusal::CannotBeWritten)
                return;
            continue; // the clicks again
        }
        result = std::get<Calibration>(outcome);
        break;
    }

    w.NSText->setText(QString(result.ns));
    w.EWText->setText(QString(result.ew));
    w.TextLO->setText(result.labels.bottomLeft);
    w.TextRB->setText(result.labels.topRight);
    w.TextRO->setText(result.labels.bottomRight);
    w.TextLB->setText(result.labels.topLeft);
    info(calibrationResultMessage(result, language));

    const QString path = cornerFilePath(p_.map.MapPath);
    QString error;
    // A failed write is only reported: the letters and labels already set stay in the boxes.
    if (!p_.services.files->writeWhole(path, result.cornerFile, &error)) {
        const MessageText box = cornerFileNotWrittenMessage(path, error, language);
        p_.services.dialogs->message(box.title, box.lines, platform::Dialogs::Icon::Error);
    }
}

CalibrationPoint CalibrationCommand::takePoint()
{
    Form2& w = p_.window;
    // The position boxes are read after the click, so the user may still type the coordinates
    // while the wait runs.
    const QPoint click = waitForClick();
    w.Xtext->setText(QString::number(click.x()));
    w.Ytext->setText(QString::number(click.y()));
    // A text that is no number counts as 0.
    return {click.x(), click.y(), text::toNumber(w.Latid->text()).value_or(0),
            text::toNumber(w.Longi->text()).value_or(0)};
}

QPoint CalibrationCommand::waitForClick()
{
    int& button = pictureClickButton_;
    for (;;) {
        // Cleared before each wait, so a press from before it, or one just rejected, does not
        // count as the click.
        button = 0;
        bool left = false;
        while (button == 0) {
            const QPoint at = pointerOnBitmap(left);
            p_.window.setStatus(u"Coord.:  "_s + QString::number(at.x()) + u" - "_s +
                                QString::number(at.y()));
            platform::waitForEvents(PointerFollowMs);
        }
        // Where the pointer is as the button goes down.
        const QPoint at = pointerOnBitmap(left);
        // A press with the pointer left of the picture's inside is dropped and a new one awaited.
        if (!left)
            return at;
    }
}

QPoint CalibrationCommand::pointerOnBitmap(bool& leftOfPicture) const
{
    // Global pointer position, made relative to the area inside the border; on the left border
    // itself x is still negative.
    const MapPicture& picture = *p_.window.Picture1;
    const QPoint inside = picture.mapFromGlobal(p_.services.desktop->pointerPosition()) -
                          QPoint(MapPicture::Border, MapPicture::Border);
    const QSize size = picture.insideSize();
    leftOfPicture = inside.x() < 0;
    int x = inside.x();
    int y = inside.y();
    // One negative coordinate sends both to 0: a pointer at (120, -5) counts as the top left
    // corner, not as (120, 0).
    if (x < 0 || y < 0)
        x = y = 0;
    // Beyond the right or lower edge the pointer is held at the inside size: with 600 pixels
    // inside, 750 becomes 600.
    x = std::min(x, size.width());
    y = std::min(y, size.height());
    // The scroll values are read at every call, so scrolling during the wait is followed in the
    // status line and in the click.
    return {bitmapUnderPicture(x, p_.window.HScroll3->value(), p_.clipper.clipWidth, size.width()),
            bitmapUnderPicture(y, p_.window.VScroll3->value(), p_.clipper.clipHeight, size.height())};
}

} // namespace shell
