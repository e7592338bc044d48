// What differs for the program in a web page (Qt for WebAssembly), asked
// where it matters.
#pragma once

#include <QPoint>
#include <QRect>
#include <functional>

class QDialog;
class QObject;
class QWidget;

namespace shell::web {

// True in the page's build.
bool Active();

// A page has no system fonts: the window faces' stand-ins (Liberation Sans
// and Serif, in the styles the windows use) come with the program and are
// made known to Qt here, before the first window is built.
void LoadFonts();

// Shows a window at its own place and size. In a page Qt shows every window
// filling the page unless told otherwise; elsewhere this is QWidget::show().
void Show(QWidget& window);

// In a page the screen is the part of the page the device shows, and it
// changes (a narrow window, a phone turned): a window that would not lie
// wholly on it is moved so that it does, as a window manager keeps windows
// on their screen; its title bar first where it is larger. Every window of
// the program stays so while the page is resized. Elsewhere nothing.
void KeepInView(QWidget& window);

// Where a whole frame goes so that it lies on the screen: where it is, moved
// as little as needed; its top left corner (the title bar) on the screen
// where the frame is larger than the screen.
QPoint PlaceInView(QRect frame, QRect screen);

// Shows a modal dialog (no other window takes input while it is up) and
// calls `closed` once it has been closed, then deletes it. On the desktop
// this waits in the dialog's own event loop (QDialog::exec()) and returns
// after `closed`. A page has one thread and cannot wait: the dialog is shown
// as Show() shows it and this returns at once; `closed` runs later.
void ShowModal(QDialog* dialog, std::function<void()> closed);

// A page's program waits in no event loop of its own: the browser's loop
// delivers its events once main() has returned (QApplication::exec() would
// leave main() by a JavaScript exception, and WebAssembly's exceptions run
// the C++ destructors on the way). Readies the application as exec() would
// (what screen readers are told of starts from it) and returns true; only
// returns false elsewhere.
bool RunsInBrowserLoop(QObject& application);

// A page's program cannot end its process: when it ends, its windows go and
// the page says so and offers to start it again.
void Ended();

}  // namespace shell::web
