/*
 * Chooses between X11 and Wayland through Qt's platform variable before start-up, and afterwards
 * acts only if Qt really runs on Wayland.
 */
#include "shell/platform/Wayland.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace shell::wayland {

namespace {
// A variable that is set but empty counts as not set.
bool IsSet(const char* name) { return !qEnvironmentVariableIsEmpty(name); }

// Qt's own option, in both of the spellings Qt accepts.
bool PlatformOptionGiven(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) return true;
    }
    return false;
}
}  // namespace

void PreferX11(int argc, char** argv) {
    if (IsSet("QT_QPA_PLATFORM") || PlatformOptionGiven(argc, argv)) return;  // the user's choice
    const bool waylandSession =
        IsSet("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE").compare("wayland", Qt::CaseInsensitive) == 0;
    // Qt reads this when the application object is constructed and tries the names from left to
    // right.
    if (waylandSession && IsSet("DISPLAY")) qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

bool Active() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

void SetDesktopEntry(const QString& id) {
    if (Active()) QGuiApplication::setDesktopFileName(id);
}

void EndProcessIfActive(int code) {
    if (!Active()) return;
    // _Exit runs no destructors or exit handlers and may leave stdio buffers unwritten, so they
    // are flushed first.
    std::fflush(nullptr);
    std::_Exit(code);
}

}  // namespace shell::wayland
