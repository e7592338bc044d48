// Qt's floor for a page: the smallest Widgets program that does what the
// page's program does at all, written for the benchmark and nothing else.
// A window with a menu bar and its drop-down, three labelled fields, a button
// that multiplies two of them into the third, and a message box for a bad
// number. Built with the same Qt for WebAssembly and the same flags as the
// page (cmake/WebProgram.cmake's sila_web_program), it shows what any Widgets
// program costs before its own code.
#include <QAccessible>
#include <QApplication>
#include <QFormLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[]) {
    // As in the page's program: no loop of its own, the browser's loop
    // delivers the events once main() has returned (exec() would leave it by
    // a JavaScript exception that runs the destructors on the way), so what
    // the program is made of lives on the heap.
    auto* application = new QApplication(argc, argv);
    auto* window = new QWidget;
    window->setWindowTitle(QStringLiteral("Floor"));
    auto* layout = new QVBoxLayout(window);
    auto* menuBar = new QMenuBar;
    QMenu* file = menuBar->addMenu(QStringLiteral("File"));
    file->addAction(QStringLiteral("Exit"), window, &QWidget::close);
    // Message boxes open without a loop of their own, as in the page.
    const auto tell = [window](QMessageBox::Icon icon, const QString& text) {
        auto* box = new QMessageBox(icon, QStringLiteral("Floor"), text, QMessageBox::Ok, window);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    };
    menuBar->addAction(QStringLiteral("About"), window, [tell] { tell(QMessageBox::Information, QStringLiteral("Floor")); });
    layout->setMenuBar(menuBar);
    auto* fields = new QFormLayout;
    auto* mass = new QLineEdit;
    auto* acceleration = new QLineEdit;
    auto* force = new QLineEdit;
    force->setReadOnly(true);
    fields->addRow(QStringLiteral("m"), mass);
    fields->addRow(QStringLiteral("a"), acceleration);
    fields->addRow(QStringLiteral("F"), force);
    layout->addLayout(fields);
    auto* compute = new QPushButton(QStringLiteral("F = m a"));
    layout->addWidget(compute);
    QObject::connect(compute, &QPushButton::clicked, window, [=] {
        bool massRead = false, accelerationRead = false;
        const double m = mass->text().toDouble(&massRead);
        const double a = acceleration->text().toDouble(&accelerationRead);
        if (!massRead || !accelerationRead) {
            tell(QMessageBox::Critical, QStringLiteral("Not a number."));
            return;
        }
        force->setText(QString::number(m * a, 'f', 6));
    });
    window->show();
    QAccessible::setRootObject(application);  // as exec() does
    return 0;
}
