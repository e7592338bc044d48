// Showing, hiding and closing windows.
#pragma once

#include <vector>

namespace shell {

class TForm;

// The list of the program's windows the commands look through (which was
// active last, which frame to go by), in the order of their creation: the
// application object's, handed over when it is made (nullptr: none).
void UseProgramWindows(const std::vector<TForm*>* windows);

// Makes the form visible (centred on the primary screen the first time when
// its position rule asks for it), brings it to the front and activates it.
void ShowWindow(TForm& form);
// Hides the form; if it was active, the most recently active other visible
// window of ours becomes active.
void HideWindow(TForm& form);
// Closing the main window ends the program; closing any other window hides it.
void CloseWindow(TForm& form);
// Asks the event loop to stop: a quit request through the queue, taken when
// the loop comes to it. In a web page the windows go and the page says that
// the program has ended.
void Terminate();

// The most recently active visible and enabled form other than `except`
// (hiding a window passes the activation to it); among forms never active,
// the first created.
TForm* MostRecentlyActive(const TForm* except);

// Applies the start-up show state to the main window: 3 maximises it, 7
// minimises it, any other value leaves it shown as it is.
void ApplyShowState(TForm& mainForm, int showState);

}  // namespace shell
