#include "shell/platform/ShowState.h"

#include <QtGlobal>  // Q_OS_WIN

#ifdef Q_OS_WIN
// After ShowState.h: <windows.h> defines the SW_ names as macros of the same values.
#include <windows.h>
#endif

namespace shell {

int StartupShowState() {
#ifdef Q_OS_WIN
    STARTUPINFOW info{};
    info.cb = sizeof info;
    GetStartupInfoW(&info);
    return (info.dwFlags & STARTF_USESHOWWINDOW) ? info.wShowWindow : kShowDefault;
#else
    // Desktop launchers here supply no show command.
    return kShowDefault;
#endif
}

}  // namespace shell
