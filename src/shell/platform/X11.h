// What the program needs of the X window system that Qt does not offer:
// the task bar's and the window manager's view of our windows. Each function
// does nothing (and answers "no") where the program does not run on X11.
// Positions and sizes here are in the screen's own pixels, not in Qt's
// device-independent ones.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QSize>
#include <QString>
#include <optional>

class QWidget;

namespace shell::x11 {

// True when the program's windows are X11 windows.
bool Active();

// Asks the task bar and the pager to leave the window out. Call it before
// every showing: the window manager forgets the state when it is hidden.
void SkipTaskbar(QWidget& window);

// The name a task bar shows for a window that it lists by its icon name.
void SetIconName(QWidget& window, const QString& name);

// The window manager's frame around the (not yet shown) window: asks for it
// and waits for the answer a short while. Nothing when no answer came.
std::optional<QMargins> FrameExtents(QWidget& window);

// The inner size of the window and the size of the screen it is on.
std::optional<QSize> WindowSize(QWidget& window);
std::optional<QSize> ScreenSize(QWidget& window);

// Moves the (not yet shown) window to the point, exactly: Qt would round a
// point given in its own units at a fractional scale. The point is where
// the frame's corner goes for a window that Qt placed before it was created
// (Qt then asks the window manager to put the frame there), and the inner
// window's corner for one placed after.
bool MoveTo(QWidget& window, QPoint topLeft);

}  // namespace shell::x11
