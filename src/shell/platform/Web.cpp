#include "shell/platform/Web.h"

#include <QDialog>
#include <QPointer>
#include <algorithm>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <QAccessible>
#include <QApplication>
#include <QDirIterator>
#include <QFontDatabase>
#include <QScreen>
#endif

namespace shell::web {

QPoint PlaceInView(QRect frame, QRect screen) {
    const int x = std::min(frame.left(), screen.right() + 1 - frame.width());
    const int y = std::min(frame.top(), screen.bottom() + 1 - frame.height());
    return {std::max(x, screen.left()), std::max(y, screen.top())};
}

#ifdef __EMSCRIPTEN__

// The page's function for the end of the program (sila.html); a page
// without one is left as it is. Its name is quoted: Closure's compiler,
// which the loader goes through, renames every property written plain.
EM_JS(void, sila_page_program_ended, (), {
    const ended = globalThis["silaProgramEnded"];
    if (typeof ended === "function") ended();
});

bool Active() { return true; }

void LoadFonts() {
    QDirIterator fonts(QStringLiteral(":/fonts"), {QStringLiteral("*.ttf")}, QDir::Files);
    while (fonts.hasNext()) QFontDatabase::addApplicationFont(fonts.next());
}

void Ended() { sila_page_program_ended(); }

bool RunsInBrowserLoop(QObject& application) {
    QAccessible::setRootObject(&application);
    return true;
}

namespace {

void MoveInView(QWidget& window) {
    if (!window.isVisible() || !window.isWindow() || window.windowType() == Qt::Popup) return;
    QScreen* screen = window.screen();
    if (!screen) return;
    const QRect frame = window.frameGeometry();
    const QPoint corner = PlaceInView(frame, screen->availableGeometry());
    if (corner != frame.topLeft()) window.move(window.pos() + (corner - frame.topLeft()));
}

void MoveEveryWindowInView() {
    for (QWidget* window : QApplication::topLevelWidgets()) MoveInView(*window);
}

}  // namespace

void KeepInView(QWidget& window) {
    // Once for the program: the page's screen follows the page's size.
    static const bool following = [] {
        QScreen* screen = QGuiApplication::primaryScreen();
        QObject::connect(screen, &QScreen::availableGeometryChanged, qApp, MoveEveryWindowInView, Qt::QueuedConnection);
        return true;
    }();
    (void)following;
    MoveInView(window);
}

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

void ShowModal(QDialog* dialog, std::function<void()> closed) {
    // What exec() does up to its event loop, without its showing the dialog
    // full-page; the rest happens when the dialog is finished.
    dialog->setAttribute(Qt::WA_ShowModal, true);
    dialog->setResult(0);
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, closed = std::move(closed)] {
        if (closed) closed();
        dialog->deleteLater();
    });
    dialog->setVisible(true);
    KeepInView(*dialog);
}

#else

bool Active() { return false; }
bool RunsInBrowserLoop(QObject&) { return false; }
void LoadFonts() {}
void Ended() {}
void Show(QWidget& window) { window.show(); }
void KeepInView(QWidget&) {}
void ShowModal(QDialog* dialog, std::function<void()> closed) {
    const QPointer<QDialog> guard(dialog);  // gone with its owner, if that goes meanwhile
    dialog->exec();
    if (closed) closed();
    delete guard.data();
}

#endif

}  // namespace shell::web
