#include "navigator/shell/CachedStyle.h"

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleOptionFrame>
#include <QStyleOptionSlider>

#include <functional>

namespace shell {

namespace {

// A painter that scales or turns (a scaled grab) draws as ever.
bool cacheable(const QStyleOption* option, const QPainter* painter)
{
    return option && !option->rect.isEmpty() && painter->transform().type() <= QTransform::TxTranslate;
}

// What every drawing's look depends on besides its own fields.
QString commonKey(const char* what, const QStyleOption* option, qreal ratio)
{
    return QStringLiteral("trakon-%1-%2x%3-%4-%5-%6-%7")
        .arg(QLatin1String(what))
        .arg(option->rect.width())
        .arg(option->rect.height())
        .arg(uint(option->state))
        .arg(option->palette.cacheKey())
        .arg(int(option->direction))
        .arg(ratio);
}

// Lays the drawing kept under key over the option's rectangle, drawing it
// first at the origin of a transparent pixmap when it is not kept yet.
// Drawn on transparency and laid over what is under it, a soft edge blends
// as when drawn there directly.
void drawKept(const QString& key, const QStyleOption* option, QPainter* painter,
              const std::function<void(QPainter&, QRect)>& draw)
{
    const qreal ratio = painter->device()->devicePixelRatio();
    QPixmap kept;
    if (!QPixmapCache::find(key, &kept)) {
        kept = QPixmap((QSizeF(option->rect.size()) * ratio).toSize());
        kept.setDevicePixelRatio(ratio);
        kept.fill(Qt::transparent);
        QPainter onKept(&kept);
        draw(onKept, QRect(QPoint(0, 0), option->rect.size()));
        onKept.end();
        QPixmapCache::insert(key, kept);
    }
    painter->drawPixmap(option->rect.topLeft(), kept);
}

constexpr QStyle::SubControls Pages = QStyle::SC_ScrollBarAddPage | QStyle::SC_ScrollBarSubPage;
constexpr QStyle::SubControls Buttons = QStyle::SC_ScrollBarAddLine | QStyle::SC_ScrollBarSubLine;

} // namespace

void CachedStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const
{
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    if (element != PE_PanelLineEdit || !frame || !cacheable(option, painter)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const qreal ratio = painter->device()->devicePixelRatio();
    const QString key =
        commonKey("panel", option, ratio) +
        QStringLiteral("-%1-%2-%3").arg(frame->lineWidth).arg(frame->midLineWidth).arg(uint(frame->features));
    drawKept(key, option, painter, [&](QPainter& onKept, QRect at) {
        QStyleOptionFrame atOrigin = *frame;
        atOrigin.rect = at;
        QProxyStyle::drawPrimitive(element, &atOrigin, &onKept, widget);
    });
}

void CachedStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     QPainter* painter, const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar || !(bar->subControls & SC_ScrollBarSlider) ||
        !cacheable(option, painter)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // The groove and the arrow buttons are kept; the handle, with the pages
    // beside it that a style may draw apart from the groove, is drawn where
    // the value puts it, in the style's own order: groove, handle, buttons
    // (a handle at an end lies under a button's edge). The ends of the
    // range may change how the buttons look, so they are part of the key.
    const qreal ratio = painter->device()->devicePixelRatio();
    const QString key = commonKey("scrollbar", option, ratio) + QStringLiteral("-%1-%2-%3-%4-%5")
                                                                    .arg(int(bar->orientation))
                                                                    .arg(uint(bar->subControls))
                                                                    .arg(uint(bar->activeSubControls))
                                                                    .arg(bar->sliderPosition == bar->minimum)
                                                                    .arg(bar->sliderPosition == bar->maximum);
    const auto keptPart = [&](const char* part, QStyle::SubControls parts) {
        drawKept(key + QLatin1String(part), option, painter, [&](QPainter& onKept, QRect at) {
            QStyleOptionSlider only = *bar;
            only.rect = at;
            only.subControls = bar->subControls & parts;
            QProxyStyle::drawComplexControl(control, &only, &onKept, widget);
        });
    };
    keptPart("-groove", ~(SC_ScrollBarSlider | Pages | Buttons));
    QStyleOptionSlider handle = *bar;
    handle.subControls = bar->subControls & (SC_ScrollBarSlider | Pages);
    QProxyStyle::drawComplexControl(control, &handle, painter, widget);
    keptPart("-buttons", Buttons);
}

} // namespace shell
