// The program's windows, created as the program starts.
#pragma once

// Creates the main window (shown at the end of its creation) and then the
// law statement and About dialogs (hidden), through the application object.
void CreateProgramWindows();
