/*
 * Settles the answer at build time, through Qt's own platform macro.
 */
#include "shell/platform/Windows.h"

#include <QtGlobal>

namespace shell::windows {

bool Active() {
#ifdef Q_OS_WIN
    return true;
#else
    return false;
#endif
}

}  // namespace shell::windows
