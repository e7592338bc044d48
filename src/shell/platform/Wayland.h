// The program on a Wayland session. There the compositor places every
// window, and what the window rules ask of X11 (the main window's place,
// dialogs centred, one taskbar entry through the skip-taskbar state, the
// icon name, minimising together) cannot be asked for. Most Wayland sessions
// also offer X11 through XWayland, where all of it holds: the program takes
// X11 there, unless the user chose otherwise. Where only Wayland is offered,
// it runs on Wayland and tells the compositor what the protocol lets it.
#pragma once

class QString;

namespace shell::wayland {

// Called before the application object exists: on a Wayland session that
// offers X11 too (DISPLAY is set), the program's windows become X11 windows,
// with Wayland as the fallback. The user's choice wins: QT_QPA_PLATFORM, or
// Qt's -platform option. Nothing changes elsewhere.
void PreferX11(int argc, char** argv);

// True when the program's windows are Wayland windows.
bool Active();

// Names the program's desktop entry (its Wayland app id), so that the
// compositor shows its name and icon, and groups its windows under it.
void SetDesktopEntry(const QString& id);

}  // namespace shell::wayland
