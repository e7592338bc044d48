#include "shell/ShowState.h"

#ifdef Q_OS_WIN
#include <windows.h>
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

}  // namespace shell
