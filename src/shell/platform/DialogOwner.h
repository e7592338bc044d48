// One taskbar entry for the program: the dialogs belong to the main window.
#pragma once

class QWidget;

namespace shell::platform {

// Makes the (not yet shown) window one of the main window's dialogs, as the
// platform allows: on X11 it asks the task bar to skip it; on Windows it is
// owned by the main window (no taskbar button of its own, minimised with
// it); on Wayland it is the main window's dialog (compositors list it with
// the main window rather than as a task of its own). Call it before every
// showing: an X11 window manager forgets the state when the window is
// hidden. Without a main window, only the task bar is asked.
void MakeDialogOf(QWidget& window, QWidget* mainWindow);

}  // namespace shell::platform
