// The program entry: start-up, the event loop, shutdown.
#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

#include <QIcon>
#include <QPixmap>
#include <memory>
#include <optional>

// The program's icon, an XPM picture compiled in as data: read straight from
// the array, it needs none of the image plugins at start-up.
#include "MAINICON.xpm"
#include "calc/calc.h"
#include "shell/application/Application.h"
#include "shell/platform/Desktop.h"
#include "shell/platform/FontConfigLoad.h"
#include "shell/platform/ShowState.h"
#include "shell/platform/Wayland.h"
#include "windows/ProgramWindows.h"

int main(int argc, char** argv) {
#ifdef M_ARENA_MAX
    // One heap for all threads: Qt's helper threads allocate little, and a
    // heap of their own each would hold on to memory for the program's life.
    mallopt(M_ARENA_MAX, 1);
#endif
    if (!shell::desktop::Available(argc, argv)) return 1;
    calc::InitFloatingPoint();
    const int showState = shell::StartupShowState();

    shell::TFontConfigLoad fonts;  // meanwhile, on another core
    shell::wayland::PreferX11(argc, argv);
    auto application = std::make_unique<shell::TApplication>(argc, argv);
    fonts.Wait();
    application->setWindowIcon(QIcon(QPixmap(MAINICON)));
    shell::wayland::SetDesktopEntry(QStringLiteral(SILA_APP_ID));
    CreateProgramWindows();

    const std::optional<int> code = application->Run(showState);
    if (!code) {
        // The program goes on in the browser's loop, its application with it.
        application.release();
        return 0;
    }
    shell::wayland::EndProcessIfActive(*code);
    return *code;
}
