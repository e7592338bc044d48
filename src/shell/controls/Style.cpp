#include "shell/controls/Style.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace shell {

namespace {

// The arrows of a menu bar's overflow button (shown when its items do not
// fit), drawn here: the style reads its own from picture files, and finding
// the reader for those makes Qt load every image plug-in while the main
// window is being built.
QIcon OverflowArrows() {
    QPixmap arrows(8, 8);
    arrows.fill(Qt::transparent);
    QPainter painter(&arrows);
    painter.setPen(QPen(Qt::black, 1));
    for (int x : {1, 5}) {  // two chevrons: >>
        painter.drawLine(x, 1, x + 2, 4);
        painter.drawLine(x + 2, 4, x, 7);
    }
    painter.end();
    return QIcon(arrows);
}

}  // namespace

QIcon TStyle::standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const {
    if (which == SP_ToolBarHorizontalExtensionButton) return OverflowArrows();
    return QProxyStyle::standardIcon(which, option, widget);
}

int TStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                      QStyleHintReturn* returned) const {
    // The menu bar's keyboard mode is the program's own (TMenuBar).
    if (hint == SH_MenuBar_AltKeyNavigation) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returned);
}

}  // namespace shell
