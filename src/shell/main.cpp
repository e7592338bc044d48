// The program entry: start-up, the event loop, shutdown.
#include "calc/calc.h"
#include "shell/Application.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"

int main(int argc, char** argv) {
    calc::InitFloatingPoint();
    const int showState = shell::StartupShowState();

    shell::TApplication application(argc, argv);
    application.CreateForm(Form1);  // shown at the end of its creation; the main window
    application.CreateForm(OKBottomDlg);  // hidden
    application.CreateForm(AboutBox);     // hidden

    return application.Run(showState);
}
