// The references: an empty Qt Widgets window of the main window's size, and
// the same window with one label, one line edit or a menu bar.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("empty");
    window.resize(284, 308);
#if defined(WITH_LABEL)
    // Pays for the font database, but only when the window is first painted.
    (new QLabel("Обчислення сили", &window))->setGeometry(8, 8, 185, 13);
#elif defined(WITH_EDIT)
    // Pays for the font database and one font before the window is shown:
    // a line edit lays out its (empty) text when it is made.
    (new QLineEdit(&window))->setGeometry(83, 51, 121, 21);
#elif defined(WITH_MENU)
    // Pays for the font database and the menu font before the window is
    // shown: the layout needs the menu bar's height.
    auto* layout = new QVBoxLayout(&window);
    auto* bar = new QMenuBar(&window);
    bar->addMenu("Файл");
    layout->setMenuBar(bar);
#endif
    window.show();
    return app.exec();
}
