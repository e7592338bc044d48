/*
 * Paints two overlapping outlines, the dark one last so that it wins where they cross.
 */
#include "shell/controls/Bevel.h"

#include <QPainter>

namespace shell {

void TBevel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A width of 10 becomes 8: the outlines then cover pixels 0 to 8 and 1 to 9.
    const QRect r = rect().adjusted(0, 0, -2, -2);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(r.translated(1, 1));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(r);
}

}  // namespace shell
