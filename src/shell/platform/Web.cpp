#include "shell/platform/Web.h"

#include <QDialog>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <QDirIterator>
#include <QEventLoop>
#include <QFontDatabase>
#include <QPointer>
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

void Show(QWidget& window) {
    // Qt's page platform activates a window as it makes it, before its
    // controls are visible, and the focus then passes over the control the
    // window was given to the next one: it goes back.
    const QPointer<QWidget> focus = window.focusWidget();
    window.setVisible(true);
    if (focus && window.focusWidget() != focus && window.isActiveWindow()) {
        focus->setFocus(Qt::ActiveWindowFocusReason);
    }
}

int RunModal(QDialog& dialog) {
    // What exec() does, without its showing the dialog full-page.
    dialog.setAttribute(Qt::WA_ShowModal, true);
    dialog.setResult(0);
    dialog.setVisible(true);
    QEventLoop loop;
    QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    if (dialog.isVisible()) loop.exec(QEventLoop::DialogExec);
    return dialog.result();
}

#else

bool Active() { return false; }
void LoadFonts() {}
void Ended() {}
void Show(QWidget& window) { window.show(); }
int RunModal(QDialog& dialog) { return dialog.exec(); }

#endif

}  // namespace shell::web
