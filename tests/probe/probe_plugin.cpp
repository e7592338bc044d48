// A Qt "generic" plug-in that drives the program as a user would, where no
// X11 tool reaches it (the package test, Wayland): loaded into the
// unmodified program with Qt's own option "-plugin silaprobe", it prints the
// window system in use, types a mass and an acceleration, presses F3, prints
// what the result field shows and closes the main window. With
// SILAPROBE_DIALOGS=1 it then shows both dialogs (F1, F5) and prints which
// window each is a dialog of; with SILAPROBE_END=F4 it ends the program with
// F4 instead of closing the window.
#include <QApplication>
#include <QGenericPlugin>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <cstdio>

namespace {

QWidget* MainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->findChild<QLineEdit*>(QStringLiteral("Edit1"))) return w;
    }
    return nullptr;
}

// The window that has the keys: the active one, as Qt sees it, once it is
// exposed (a dialog just shown on Wayland waits for the compositor first, and
// a key sent to it before goes nowhere).
QWindow* KeyWindow(QWidget* mainWindow) {
    QWidget* active = QApplication::activeWindow();
    QWindow* window = (active ? active : mainWindow)->windowHandle();
    if (!QTest::qWaitForWindowExposed(window, 5000)) window = mainWindow->windowHandle();
    return window;
}

void Drive() {
    QWidget* window = MainWindow();
    if (!window || !window->isActiveWindow()) {
        if (window && QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
            // A Wayland compositor activates a window itself, and one without a
            // keyboard (a headless one) never does: Qt is told it is active.
            if (window->windowHandle() && window->windowHandle()->isExposed()) QApplication::setActiveWindow(window);
        } else if (window) {
            window->activateWindow();
        }
        QTimer::singleShot(20, Drive);
        return;
    }
    QWindow* handle = window->windowHandle();
    std::printf("Platform: %s\n", qPrintable(QGuiApplication::platformName()));
    const auto type = [handle](const QString& text) {
        for (QChar c : text) {
            QTest::sendKeyEvent(QTest::Press, handle, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, handle, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    };
    window->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setFocus();
    type(qEnvironmentVariable("SILAPROBE_MASS", QStringLiteral("12.5")));
    QTest::keyClick(handle, Qt::Key_Tab);
    type(qEnvironmentVariable("SILAPROBE_ACCELERATION", QStringLiteral("2")));
    QTest::keyClick(handle, Qt::Key_F3);
    const QString shown = window->findChild<QLineEdit*>(QStringLiteral("Rezult"))->text();
    std::printf("Rezult: \"%s\"\n", shown.toUtf8().constData());
    if (qEnvironmentVariable("SILAPROBE_DIALOGS") == QLatin1String("1")) {
        for (Qt::Key key : {Qt::Key_F1, Qt::Key_F5}) {
            QTest::keyClick(KeyWindow(window), key);
            QApplication::processEvents();
        }
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w == window || !w->isVisible() || !w->inherits("shell::TForm")) continue;
            const QWindow* parent = w->windowHandle()->transientParent();
            std::printf("Dialog: %s of %s\n", qPrintable(w->windowTitle()),
                        parent ? qPrintable(parent->title()) : "none");
        }
    }
    std::fflush(stdout);
    if (qEnvironmentVariable("SILAPROBE_END") == QLatin1String("F4")) {
        QTest::keyClick(KeyWindow(window), Qt::Key_F4);
    } else {
        window->close();
    }
}

class ProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "silaprobe.json")
public:
    QObject* create(const QString&, const QString&) override {
        QTimer::singleShot(0, Drive);
        return new QObject;
    }
};

}  // namespace

#include "probe_plugin.moc"
