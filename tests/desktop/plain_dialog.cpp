// A plain Qt dialog, as any Qt program makes one: a title, one label with
// the text, an OK button; or, with --alert, Qt's own critical message box.
// The spoken test has the same screen reader read it beside the program's
// windows, so that a difference shows whether the reader or the program
// changed.
//
//     plain_dialog [--alert] TITLE TEXT
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QStringList arguments = QApplication::arguments().mid(1);
    const bool alert = !arguments.isEmpty() && arguments.front() == QLatin1String("--alert");
    if (alert) arguments.removeFirst();
    if (arguments.size() != 2) {
        std::fputs("usage: plain_dialog [--alert] TITLE TEXT\n", stderr);
        return 2;
    }
    const QString& title = arguments[0];
    const QString& text = arguments[1];
    if (alert) {
        QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok);
        box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
        return box.exec() == QMessageBox::Ok ? 0 : 1;
    }
    QDialog dialog;
    dialog.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(text));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    buttons->button(QDialogButtonBox::Ok)->setFocus();
    return dialog.exec() == QDialog::Accepted ? 0 : 1;
}
