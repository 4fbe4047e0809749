#include "navigator/shell/window/CachedStyle.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionFrame>
#include <QStyleOptionSlider>

#include <array>
#include <functional>

namespace shell {

namespace {

// A painter that scales or turns (a scaled grab) draws as ever.
bool cacheable(const QStyleOption* option, const QPainter* painter)
{
    return option && !option->rect.isEmpty() && painter->transform().type() <= QTransform::TxTranslate;
}

// What a kept drawing's look depends on: which drawing, the option's
// size, state, palette and direction, the device's pixel ratio, and the
// drawing's own fields. Compared as numbers: a key is made at every paint.
struct KeptKey {
    enum class Drawing { Panel, Groove, Buttons } drawing;
    QSize size;
    uint state;
    qint64 palette;
    int direction;
    qreal ratio;
    std::array<int, 5> fields;

    bool operator==(const KeptKey&) const = default;
};

size_t qHash(const KeptKey& key, size_t seed = 0)
{
    return qHashMulti(seed, int(key.drawing), key.size.width(), key.size.height(), key.state, key.palette,
                      key.direction, key.ratio, key.fields[0], key.fields[1], key.fields[2], key.fields[3],
                      key.fields[4]);
}

KeptKey keyOf(KeptKey::Drawing drawing, const QStyleOption* option, qreal ratio, std::array<int, 5> fields)
{
    return {drawing,
            option->rect.size(),
            uint(option->state),
            option->palette.cacheKey(),
            int(option->direction),
            ratio,
            fields};
}

// The drawings kept. Boxes and bars come in a few sizes and states; a
// palette changed often (the screen colour switched back and forth) could
// grow it, so it starts again past a bound.
QHash<KeptKey, QPixmap>& keptDrawings()
{
    static QHash<KeptKey, QPixmap> kept;
    return kept;
}
constexpr qsizetype MostKeptDrawings = 256;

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
void drawKept(const KeptKey& key, const QStyleOption* option, QPainter* painter,
              const std::function<void(QPainter&, QRect)>& draw, const QList<QRect>& parts = {})
{
    const qreal ratio = key.ratio;
    QHash<KeptKey, QPixmap>& drawings = keptDrawings();
    QPixmap kept = drawings.value(key);
    if (kept.isNull()) {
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
        if (drawings.size() >= MostKeptDrawings)
            drawings.clear();
        drawings.insert(key, kept);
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
    const KeptKey key = keyOf(KeptKey::Drawing::Panel, option, painter->device()->devicePixelRatio(),
                              {frame->lineWidth, frame->midLineWidth, int(frame->features), 0, 0});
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
    const std::array<int, 5> fields{int(bar->orientation), int(bar->subControls), int(bar->activeSubControls),
                                    bar->sliderPosition == bar->minimum, bar->sliderPosition == bar->maximum};
    const qreal ratio = painter->device()->devicePixelRatio();
    const auto keptPart = [&](KeptKey::Drawing part, QStyle::SubControls parts, const QList<QRect>& where) {
        drawKept(
            keyOf(part, option, ratio, fields), option, painter,
            [&](QPainter& onKept, QRect at) {
                QStyleOptionSlider only = *bar;
                only.rect = at;
                only.subControls = bar->subControls & parts;
                QProxyStyle::drawComplexControl(control, &only, &onKept, widget);
            },
            where);
    };
    keptPart(KeptKey::Drawing::Groove, ~(SC_ScrollBarSlider | Pages | Buttons), {});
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
        keptPart(KeptKey::Drawing::Buttons, Buttons, buttons);
}

} // namespace shell
