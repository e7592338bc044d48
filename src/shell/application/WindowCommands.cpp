#include "shell/application/WindowCommands.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <vector>

#include "shell/frame/Form.h"
#include "shell/platform/ShowState.h"
#include "shell/platform/Web.h"
#include "shell/platform/X11.h"

namespace shell {

namespace {

// The program's windows in the order of their creation, as the application
// object keeps them (none before it exists).
const std::vector<TForm*>* programWindows = nullptr;

const std::vector<TForm*>& ProgramWindows() {
    static const std::vector<TForm*> none;
    return programWindows ? *programWindows : none;
}

// The sizes of the whole frame around a window, where the platform knows
// them before the window is shown; the main window's frame stands in for it.
QMargins FrameMargins(const QWidget& w) {
    const QRect frame = w.frameGeometry(), inner = w.geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

// Where the corner of a whole frame goes to centre it on a screen of that
// size (never above or left of the screen's corner).
QPoint CentredCorner(QSize screen, QSize whole) {
    return {std::max(0, (screen.width() - whole.width()) / 2), std::max(0, (screen.height() - whole.height()) / 2)};
}

// Centres the whole frame on the screen in the screen's own pixels, with
// the frame that the window manager announces for this window.
bool CentreOnX11(TForm& form) {
    const auto extents = x11::FrameExtents(form);
    const auto size = x11::WindowSize(form);
    const auto screen = x11::ScreenSize(form);
    if (!extents || !size || !screen) return false;
    const QPoint inner = CentredCorner(*screen, size->grownBy(*extents)) + QPoint(extents->left(), extents->top());
    // Qt's own position first (so that the window manager is told that the
    // program placed the window), then the exact one.
    form.move(ToQtUnits(inner, form.devicePixelRatioF()));
    return x11::MoveTo(form, inner);
}

void Centre(TForm& form) {
    if (CentreOnX11(form)) return;  // off X11 it does nothing
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QMargins margins = FrameMargins(form);
    for (TForm* shown : ProgramWindows()) {
        if (!margins.isNull()) break;
        if (shown != &form && shown->isVisible()) margins = FrameMargins(*shown);
    }
    form.move(screen.topLeft() + CentredCorner(screen.size(), form.size().grownBy(margins)));
}

}  // namespace

void UseProgramWindows(const std::vector<TForm*>* windows) { programWindows = windows; }

void ShowWindow(TForm& form) {
    const bool firstShowing = !form.HasBeenShown();
    if (firstShowing) {
        form.ensurePolished();
        form.adjustSize();
        // The native window, so that it can be placed before it is shown. Not
        // in a page: there a native window is activated as soon as it is made,
        // while its controls are hidden, and the focus passes over the one
        // the window was given.
        if (!web::Active()) form.winId();
        if (form.Position == TPosition::poScreenCenter) {
            Centre(form);
        } else if (const auto designed = form.DesignedPosition()) {
            x11::MoveTo(form, *designed);  // placed before it was created: the frame's corner
        }
    }
    form.Position = TPosition::poDesigned;
    if (form.isMinimized()) {
        form.showNormal();
    } else {
        web::Show(form);
    }
    if (firstShowing && web::Active()) {
        // A page's frame is known once the window shows: its corner goes to
        // the designed place now.
        if (const auto designed = form.DesignedPosition()) form.move(ToQtUnits(*designed, form.devicePixelRatioF()));
    }
    web::KeepInView(form);  // a page may be smaller than the designed places
    form.raise();
    form.activateWindow();
}

void HideWindow(TForm& form) {
    const bool wasActive = form.isActiveWindow() && !form.isMinimized();
    form.hide();
    if (wasActive) {
        if (TForm* next = MostRecentlyActive(&form)) {
            next->raise();
            next->activateWindow();
        }
    }
}

void CloseWindow(TForm& form) {
    if (form.IsMainWindow) {
        Terminate();
    } else {
        HideWindow(form);
    }
}

void Terminate() {
    if (web::Active()) {
        // A page's program has no process to end: its windows go, and the
        // page takes over.
        for (TForm* form : ProgramWindows()) form->hide();
        web::Ended();
        return;
    }
    QMetaObject::invokeMethod(
        qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

TForm* MostRecentlyActive(const TForm* except) {
    TForm* recent = nullptr;
    for (TForm* form : ProgramWindows()) {
        if (form == except || !form->isVisible() || !form->isEnabled()) continue;
        if (!recent || form->ActivationNumber() > recent->ActivationNumber()) recent = form;
    }
    return recent;
}

void ApplyShowState(TForm& mainForm, int showState) {
    if (showState == kShowMaximized) {
        // A fixed frame is maximised all the same.
        mainForm.layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
        mainForm.setMinimumSize(0, 0);
        mainForm.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        mainForm.showMaximized();
    } else if (showState == kShowMinimizedWithoutActivation) {
        mainForm.showMinimized();
    } else {
        web::Show(mainForm);
    }
}

}  // namespace shell
