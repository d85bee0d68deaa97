/*
 * Paints the speed-bar button by hand: a rounded frame that is darkened and outlined while checked
 * or pressed and faintly lit under the mouse, the icon centred near the top, and the caption
 * wrapped beneath it.
 */
#include "app/speed_item.h"

#include <QPainter>
#include <QPainterPath>

SpeedItem::SpeedItem(QWidget* parent) : QToolButton(parent)
{
    setCheckable(true);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setIconSize(QSize(32, 32));
    setCursor(Qt::PointingHandCursor);
}

QSize SpeedItem::sizeHint() const
{
    return QSize(90, 70);
}

void SpeedItem::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, so the 1-pixel antialiased outline falls on whole pixels and
    // is not split across two.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(frame, 5, 5);
    if (isChecked() || isDown()) {
        p.fillPath(shape, QColor(0, 0, 40, 110));
        p.setPen(QPen(QColor(255, 255, 255, 90), 1));
        p.drawPath(shape);
    } else if (underMouse() && isEnabled()) {
        p.fillPath(shape, QColor(255, 255, 255, 28));
    }

    // While checked or pressed, the icon and the caption move one pixel right and down, so the
    // button looks pushed in.
    const int shift = (isChecked() || isDown()) ? 1 : 0;
    const QSize glyph = iconSize();
    const QRect glyphRect(QPoint((width() - glyph.width()) / 2 + shift, 6 + shift), glyph);
    icon().paint(&p, glyphRect, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);

    const QRect textRect(4 + shift, glyphRect.bottom() + 3, width() - 8,
                         height() - glyphRect.bottom() - 5);
    p.setPen(isEnabled() ? palette().color(QPalette::ButtonText) : QColor(160, 160, 190));
    p.setFont(font());
    p.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic,
               text());
}
