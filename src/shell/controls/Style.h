// The program's style: the desktop's own (or the one asked for with Qt's
// -style option), with the menu bar's overflow arrows drawn by the program
// and the menu bar's keyboard mode left to TMenuBar.
#pragma once

#include <QProxyStyle>

namespace shell {

class TStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override;
};

}  // namespace shell
