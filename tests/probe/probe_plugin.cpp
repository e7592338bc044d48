// A Qt "generic" plug-in that drives the program as a user would, for the
// package test: loaded into the unmodified program with Qt's own option
// "-plugin silaprobe", it types a mass and an acceleration, presses F3,
// prints what the result field shows and closes the main window.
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

void Drive() {
    QWidget* window = MainWindow();
    if (!window || !window->isActiveWindow()) {
        if (window) window->activateWindow();
        QTimer::singleShot(20, Drive);
        return;
    }
    QWindow* handle = window->windowHandle();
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
    std::fflush(stdout);
    window->close();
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
