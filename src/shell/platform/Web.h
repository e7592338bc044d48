// What differs for the program in a web page (Qt for WebAssembly), asked
// where it matters.
#pragma once

class QDialog;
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

// Runs a modal dialog until it is closed, shown as Show() shows it (where
// QDialog::exec() would make it fill the page); elsewhere QDialog::exec().
int RunModal(QDialog& dialog);

// A page's program cannot end its process: when it ends, its windows go and
// the page says so and offers to start it again.
void Ended();

}  // namespace shell::web
