/*
 * Shows, hides and closes forms, and opens the main form in a requested show state. The dynamic
 * property "shown" stays on each form from one showing to the next, so centring is considered only
 * once. Closing is hiding, which passes activation on to another form, except for the main form,
 * where it asks the application to terminate.
 */
#include "shell/WindowOps.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>

#include "shell/Application.h"

namespace shell {

void ShowWindow(TForm& form) {
    const bool firstShowing = !form.property("shown").toBool();
    if (firstShowing && form.Position == TPosition::poScreenCenter) {
        // Centre the whole window, frame included, on the primary screen.
        form.ensurePolished();
        form.adjustSize();
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // The frame's size is known once a window has been on the screen; before
        // its first showing the main window's frame stands in for it.
        const auto marginsOf = [](const QWidget& w) {
            const QRect frame = w.frameGeometry(), inner = w.geometry();
            return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                            frame.bottom() - inner.bottom());
        };
        QMargins margins = marginsOf(form);
        if (margins.isNull() && Application->MainForm()) margins = marginsOf(*Application->MainForm());
        const QSize whole = form.size().grownBy(margins);
        // On a 1920 by 1080 screen, a 400 by 300 form with margins of 8, 31, 8 and 8 is 416 by 339
        // whole, so left is 752 and top is 370. A window larger than the screen gets 0, which
        // keeps its top-left corner visible.
        const int left = std::max(0, (screen.width() - whole.width()) / 2);
        const int top = std::max(0, (screen.height() - whole.height()) / 2);
        form.move(screen.left() + left, screen.top() + top);
    }
    form.Position = TPosition::poDesigned;
    form.setProperty("shown", true);
    // A plain show() would leave a minimised window minimised.
    if (form.isMinimized()) {
        form.showNormal();
    } else {
        form.show();
    }
    form.raise();
    form.activateWindow();
}

void HideWindow(TForm& form) {
    // Read before hide(), since a hidden window is no longer the active one.
    const bool wasActive = form.isActiveWindow() && !form.isMinimized();
    form.hide();
    if (wasActive) {
        if (TForm* next = Application->MostRecentlyActive(&form)) {
            next->raise();
            next->activateWindow();
        }
    }
}

void CloseWindow(TForm& form) {
    if (&form == Application->MainForm()) {
        Application->Terminate();
    } else {
        HideWindow(form);
    }
}

void ApplyShowState(TForm& mainForm, int showState) {
    if (showState == SW_SHOWMAXIMIZED) {
        // A fixed frame is maximised all the same.
        mainForm.layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
        // The layout's constraint is relaxed first, because a fixed one would impose its own
        // minimum and maximum again.
        mainForm.setMinimumSize(0, 0);
        mainForm.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        mainForm.showMaximized();
    } else if (showState == SW_SHOWMINNOACTIVE) {
        mainForm.showMinimized();
    } else {
        mainForm.show();
    }
}

}  // namespace shell
