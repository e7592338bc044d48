// The panel of the forms: an outer lowered and an inner raised bevel, one
// pixel each.
#pragma once

#include <QWidget>

namespace shell {

class TPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace shell
