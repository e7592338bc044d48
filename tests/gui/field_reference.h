// Qt's own line edit as the reference the field and its text model are
// compared with, with the one behaviour the program mends on older Qt.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

namespace field_reference {

// Ctrl+Delete and Ctrl+Backspace with a selection delete the selection, as
// Qt's field does from Qt 6.8 on. Qt 6.4's field extended the selection by a
// word move first ("beta" selected up to its end, Ctrl+Backspace: nothing
// went; all selected, Ctrl+Backspace: the last word stayed); the program's
// field keeps the mended behaviour on every Qt, so the reference has it too.
inline bool IsMendedWordDeletion(const QLineEdit& reference, const QKeyEvent& event) {
    return !reference.isReadOnly() && reference.hasSelectedText() &&
           (event.matches(QKeySequence::DeleteEndOfWord) || event.matches(QKeySequence::DeleteStartOfWord));
}

// A key to the reference: typed text when `text` is given, a key click otherwise.
inline void Press(QLineEdit& reference, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    if (IsMendedWordDeletion(reference, event)) {
        reference.del();
    } else if (text.isEmpty()) {
        QTest::keyClick(&reference, key, modifiers);
    } else {
        QApplication::sendEvent(&reference, &event);
    }
}

}  // namespace field_reference
