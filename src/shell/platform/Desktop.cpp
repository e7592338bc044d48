/*
 * Decides from the environment, the command line and one socket path whether a display is named,
 * without connecting to it, so a true result does not promise that Qt can open it.
 */
#include "shell/platform/Desktop.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <cstring>

namespace shell::desktop {

bool Available(int argc, char** argv) {
#if defined(Q_OS_WIN) || defined(Q_OS_WASM) || defined(Q_OS_MACOS)
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return true;
#else
    // A variable set to an empty string counts as unset.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return true;
    // Only the option's presence counts; its value is left for Qt to judge.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) return true;
    }
    // A Wayland compositor's socket under its usual name, without the variable.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    // An empty path must be ruled out first, because QDir would take it as the working directory.
    if (!runtime.isEmpty() && QFileInfo::exists(QDir(QString::fromLocal8Bit(runtime)).filePath("wayland-0")))
        return true;
    // Plain stdio, since no application object exists yet.
    std::fputs("sila: немає стільниці, на якій показати вікно (не задано ні DISPLAY, ні WAYLAND_DISPLAY).\n"
               "  Увійдіть у стільницю й запустіть програму там або дайте їй віртуальну: xvfb-run sila\n"
               "sila: there is no desktop to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
               "  Log into a desktop and start the program there, or give it a virtual one: xvfb-run sila\n",
               stderr);
    return false;
#endif
}

}  // namespace shell::desktop
