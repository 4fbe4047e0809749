/*
 * Turns a widget into a JSON object of what it shows, reading the live widget at each call. Text
 * and value come from trying the known widget kinds one after another; colours and position are
 * worked out from the palette and the enclosing window. The snapshot of all widgets repeats this
 * for each one that the lookup lists.
 */
#include "platform/automation/WidgetSnapshot.h"

#include "platform/automation/TextReadEvent.h"
#include "platform/automation/WidgetLookup.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QWidget>

#include <functional>
#include <optional>

namespace platform {

namespace {

// Wraps a getter of W as a row for textRows. The row gives nothing for a widget that is not a W,
// which tells "not my kind" apart from a text that is merely empty.
template <typename W> std::function<std::optional<QString>(const QWidget*)> textOf(QString (W::*read)() const)
{
    return [read](const QWidget* w) -> std::optional<QString> {
        if (auto* typed = qobject_cast<const W*>(w))
            return (typed->*read)();
        return std::nullopt;
    };
}

QString currentTab(const QTabBar* bar)
{
    // With no tab the index is -1, for which Qt returns an empty text.
    return bar->tabText(bar->currentIndex());
}

QString currentPage(const QTabWidget* tabs)
{
    return tabs->tabText(tabs->currentIndex());
}

// The first row that knows the widget gives its text.
const std::function<std::optional<QString>(const QWidget*)> textRows[] = {
    textOf<QAbstractButton>(&QAbstractButton::text),
    textOf<QLabel>(&QLabel::text),
    textOf<QLineEdit>(&QLineEdit::text),
    textOf<QTextEdit>(&QTextEdit::toPlainText),
    textOf<QPlainTextEdit>(&QPlainTextEdit::toPlainText),
    textOf<QGroupBox>(&QGroupBox::title),
    textOf<QComboBox>(&QComboBox::currentText),
    textOf<QAbstractSpinBox>(&QAbstractSpinBox::text),
    textOf<QProgressBar>(&QProgressBar::text),
    [](const QWidget* w) -> std::optional<QString> {
        if (auto* bar = qobject_cast<const QTabBar*>(w))
            return currentTab(bar);
        if (auto* tabs = qobject_cast<const QTabWidget*>(w))
            return currentPage(tabs);
        return std::nullopt;
    },
};

QString shownText(const QWidget* w)
{
    // A read changes nothing the user sees: the widget only lays in what
    // it holds already.
    QEvent read(textReadEventType());
    // sendEvent returns only after the widget has handled the event, so the text read below is
    // already up to date.
    QCoreApplication::sendEvent(const_cast<QWidget*>(w), &read);
    // Asked before the rows, so a label or text box shown as a window of its own reports its
    // caption, not its content.
    if (w->isWindow())
        return w->windowTitle();
    for (const auto& row : textRows) {
        if (auto text = row(w))
            return *text;
    }
    return QString();
}

struct Range {
    int value, min, max;
};

// Gives nothing for a widget without a value, and the snapshot then has no value, min or max at
// all.
std::optional<Range> rangeOf(const QWidget* w)
{
    if (auto* slider = qobject_cast<const QAbstractSlider*>(w))
        return Range{slider->value(), slider->minimum(), slider->maximum()};
    if (auto* bar = qobject_cast<const QProgressBar*>(w))
        return Range{bar->value(), bar->minimum(), bar->maximum()};
    // A check box is also a QAbstractButton, so it must be tried before the general button case,
    // which knows no third state.
    if (auto* box = qobject_cast<const QCheckBox*>(w)) {
        // Qt numbers the partial state 1 and the checked state 2; the reply swaps them, so that 1
        // means checked for every kind of button.
        const int value = box->checkState() == Qt::Checked            ? 1
                          : box->checkState() == Qt::PartiallyChecked ? 2
                                                                      : 0;
        return Range{value, 0, box->isTristate() ? 2 : 1};
    }
    if (auto* button = qobject_cast<const QAbstractButton*>(w); button && button->isCheckable())
        return Range{button->isChecked() ? 1 : 0, 0, 1};
    return std::nullopt;
}

// Disabled is tested first because a disabled widget can still sit in the active window.
QPalette::ColorGroup shownGroup(const QWidget* w)
{
    if (!w->isEnabled())
        return QPalette::Disabled;
    return w->isActiveWindow() ? QPalette::Active : QPalette::Inactive;
}

QString colourName(const QColor& c)
{
    return c.name(QColor::HexRgb);
}

} // namespace

QJsonObject snapshotWidget(const QWidget* w)
{
    QJsonObject o;
    o.insert(QStringLiteral("class"), QLatin1String(w->metaObject()->className()));
    o.insert(QStringLiteral("visible"), w->isVisible());
    o.insert(QStringLiteral("enabled"), w->isEnabled());
    o.insert(QStringLiteral("text"), shownText(w));
    o.insert(QStringLiteral("tooltip"), w->toolTip());
    if (const auto range = rangeOf(w)) {
        o.insert(QStringLiteral("value"), range->value);
        o.insert(QStringLiteral("min"), range->min);
        o.insert(QStringLiteral("max"), range->max);
    }
    const QPalette::ColorGroup group = shownGroup(w);
    o.insert(QStringLiteral("fg"), colourName(w->palette().color(group, w->foregroundRole())));
    o.insert(QStringLiteral("bg"), colourName(w->palette().color(group, w->backgroundRole())));
    // mapTo adds up the offsets of all parents: a button at 10, 5 in a panel at 20, 30 of the
    // window is reported at 30, 35.
    const QPoint at = w->isWindow() ? QPoint(0, 0) : w->mapTo(w->window(), QPoint(0, 0));
    o.insert(QStringLiteral("geometry"), QJsonArray{at.x(), at.y(), w->width(), w->height()});
    return o;
}

QJsonObject snapshotWidgets()
{
    QJsonObject all;
    // Names are unique in this list, so no entry overwrites another. QJsonObject sorts its keys,
    // so the lookup order is not kept in the reply.
    for (const QWidget* w : namedWidgets())
        all.insert(w->objectName(), snapshotWidget(w));
    return all;
}

} // namespace platform
