#include "shell/platform/Web.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <QDirIterator>
#include <QFontDatabase>
#endif

namespace shell::web {

#ifdef __EMSCRIPTEN__

// The page's function for the end of the program (sila.html); a page
// without one is left as it is.
EM_JS(void, sila_page_program_ended, (), {
    if (typeof globalThis.silaProgramEnded === "function") globalThis.silaProgramEnded();
});

bool Active() { return true; }

void LoadFonts() {
    QDirIterator fonts(QStringLiteral(":/fonts"), {QStringLiteral("*.ttf")}, QDir::Files);
    while (fonts.hasNext()) QFontDatabase::addApplicationFont(fonts.next());
}

void Ended() { sila_page_program_ended(); }

#else

bool Active() { return false; }
void LoadFonts() {}
void Ended() {}

#endif

}  // namespace shell::web
