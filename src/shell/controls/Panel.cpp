/*
 * One lambda draws both bevels from the palette's colours; swapping its two colours turns a
 * lowered edge into a raised one.
 */
#include "shell/controls/Panel.h"

#include <QPainter>

namespace shell {

void TPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor light = palette().color(QPalette::Light), dark = palette().color(QPalette::Dark);
    const auto bevel = [&](QRect r, QColor topLeft, QColor bottomRight) {
        painter.setPen(topLeft);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        // Drawn second, this colour takes the two corners where the pairs of lines meet:
        // bottom-left and top-right.
        painter.setPen(bottomRight);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    };
    bevel(rect(), dark, light);                         // outer, lowered
    bevel(rect().adjusted(1, 1, -1, -1), light, dark);  // inner, raised
}

}  // namespace shell
