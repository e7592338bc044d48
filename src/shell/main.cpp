// The program entry: start-up, the event loop, shutdown.
#include "calc/calc.h"
#include "shell/Application.h"
#include "windows/Unit1.h"

int main(int argc, char** argv) {
    calc::InitFloatingPoint();
    const int showState = shell::StartupShowState();

    shell::TApplication application(argc, argv);
    application.CreateForm(Form1);  // shown at the end of its creation; the main window
    // The law statement dialog and the About dialog are created here, hidden.

    return application.Run(showState);
}
