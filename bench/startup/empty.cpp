// The reference: an empty Qt Widgets window of the main window's size.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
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
#endif
    window.show();
    return app.exec();
}
