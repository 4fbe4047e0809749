#include "navigator/shell/CachedStyle.h"

#include <QImage>
#include <QList>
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

bool everyPixelOpaque(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(row[x]) != 255)
                return false;
    }
    return true;
}

// Lays the drawing kept under key over the option's rectangle (only the
// given parts of it, in the rectangle's own coordinates, when parts are
// given), drawing it first at the origin of a transparent pixmap when it is
// not kept yet. Drawn on transparency and laid over what is under it, a
// soft edge blends as when drawn there directly. A drawing without any
// transparency is kept opaque: laying it is a plain copy, where blending a
// picture the size of a scroll bar would go to Qt's worker threads.
void drawKept(const QString& key, const QStyleOption* option, QPainter* painter,
              const std::function<void(QPainter&, QRect)>& draw, const QList<QRect>& parts = {})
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
        if (const QImage drawn = kept.toImage(); everyPixelOpaque(drawn)) {
            kept = QPixmap::fromImage(drawn.convertToFormat(QImage::Format_RGB32));
            kept.setDevicePixelRatio(ratio);
        }
        QPixmapCache::insert(key, kept);
    }
    if (parts.isEmpty()) {
        painter->drawPixmap(option->rect.topLeft(), kept);
        return;
    }
    for (const QRect& part : parts)
        painter->drawPixmap(QRectF(option->rect.topLeft() + part.topLeft(), part.size()), kept,
                            QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio));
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
    const auto keptPart = [&](const char* part, QStyle::SubControls parts, const QList<QRect>& where) {
        drawKept(
            key + QLatin1String(part), option, painter,
            [&](QPainter& onKept, QRect at) {
                QStyleOptionSlider only = *bar;
                only.rect = at;
                only.subControls = bar->subControls & parts;
                QProxyStyle::drawComplexControl(control, &only, &onKept, widget);
            },
            where);
    };
    keptPart("-groove", ~(SC_ScrollBarSlider | Pages | Buttons), {});
    QStyleOptionSlider handle = *bar;
    handle.subControls = bar->subControls & (SC_ScrollBarSlider | Pages);
    QProxyStyle::drawComplexControl(control, &handle, painter, widget);
    // The buttons are laid where they are, not the whole bar of
    // transparency around them.
    QList<QRect> buttons;
    for (const SubControl button : {SC_ScrollBarSubLine, SC_ScrollBarAddLine})
        if (bar->subControls & button)
            buttons << subControlRect(control, bar, button, widget)
                           .translated(-option->rect.topLeft())
                           .intersected(QRect(QPoint(0, 0), option->rect.size()));
    if (!buttons.isEmpty())
        keptPart("-buttons", Buttons, buttons);
}

} // namespace shell
