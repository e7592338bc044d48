#include "shell/Application.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif
#ifdef SILA_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace shell {

int StartupShowState() {
#ifdef Q_OS_WIN
    STARTUPINFOW info{};
    info.cb = sizeof info;
    GetStartupInfoW(&info);
    return (info.dwFlags & STARTF_USESHOWWINDOW) ? info.wShowWindow : SW_SHOWDEFAULT;
#else
    // Desktop launchers here supply no show command.
    return SW_SHOWDEFAULT;
#endif
}

TFontConfigLoad::TFontConfigLoad() {
#ifdef SILA_HAVE_FONTCONFIG
    // fontconfig keeps the configuration it loads as the current one, which
    // Qt's font database then takes as it is.
    thread_ = std::thread([] { FcInit(); });
#endif
}

TFontConfigLoad::~TFontConfigLoad() { Wait(); }

void TFontConfigLoad::Wait() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace shell
