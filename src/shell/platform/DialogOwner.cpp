/*
 * Ties a dialog to the main window through a taskbar hint and, on Windows and Wayland, a transient
 * parent.
 */
#include "shell/platform/DialogOwner.h"

#include <QWidget>
#include <QWindow>

#include "shell/platform/Wayland.h"
#include "shell/platform/Windows.h"
#include "shell/platform/X11.h"

namespace shell::platform {

void MakeDialogOf(QWidget& window, QWidget* mainWindow) {
    x11::SkipTaskbar(window);
    // The main window itself may be passed; it never becomes its own parent.
    if (!mainWindow || mainWindow == &window || !(windows::Active() || wayland::Active())) return;
    window.winId();  // the native windows exist from here on
    mainWindow->winId();
    window.windowHandle()->setTransientParent(mainWindow->windowHandle());
}

}  // namespace shell::platform
