/*
 * Acts on Enter and the arrows itself and leaves other keys, Space among them, to QPushButton.
 */
#include "shell/controls/Button.h"

#include <QKeyEvent>

namespace shell {

void TButton::keyPressEvent(QKeyEvent* event) {
    // The keypad's Enter carries KeypadModifier, so it must pass too; with Shift, Ctrl or Alt the
    // key goes to Qt.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: click(); return;
        case Qt::Key_Right:
        case Qt::Key_Down: focusNextChild(); return;
        case Qt::Key_Left:
        case Qt::Key_Up: focusPreviousChild(); return;
        default: break;
        }
    }
    QPushButton::keyPressEvent(event);
}

}  // namespace shell
