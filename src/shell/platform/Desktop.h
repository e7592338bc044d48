// Whether the program has a desktop to show its windows on. Started where
// there is none (a console, a remote shell without X forwarding), Qt would
// end with its own advice to reinstall the program and an abort; the
// program says instead what it needs and how to give it that.
#pragma once

namespace shell::desktop {

// Called before the application object exists. False, with the reason and
// the remedy written to standard error, when nothing names a display: no
// DISPLAY, no WAYLAND_DISPLAY, no platform chosen (QT_QPA_PLATFORM or Qt's
// -platform option). True elsewhere, and always on Windows and in a page.
bool Available(int argc, char** argv);

}  // namespace shell::desktop
