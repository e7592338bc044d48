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

// Called once the event loop has ended and the program's windows are gone.
// On Wayland the process ends here with the code, without taking down Qt's
// connection to the compositor: in Qt 6.8 that teardown can deadlock between
// the connection's reading thread and the main thread, and the process would
// then stay behind, windowless, forever. Nothing is lost by skipping it: the
// compositor drops what a client had when its connection closes. Elsewhere
// it returns.
void EndProcessIfActive(int code);

}  // namespace shell::wayland
