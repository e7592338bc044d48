// The bevel of the forms: an etched frame, a shadow rectangle with a
// highlight rectangle one pixel right of and below it.
#pragma once

#include <QWidget>

namespace shell {

class TBevel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace shell
