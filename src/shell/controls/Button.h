// The push button of the forms.
#pragma once

#include <QPushButton>

namespace shell {

// A push button that is clicked by Enter as well as by Space and that moves
// the focus through the tab order with the arrow keys.
class TButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace shell
