// The application object: the program's title, its main window, the guard
// around every command and the report of errors that escape one.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QString>
#include <exception>
#include <optional>
#include <vector>

namespace shell {

class TForm;

// The title from the program file's path: the name after the last "/" (and
// "\" on Windows), cut at its first ".", every character after the first in
// lower case. "C:\Apps\FORCE.EXE" gives "Force".
QString TitleFromProgramPath(const QString& path, bool windowsSeparators);

// The message an error report shows: "." is added when the message's last
// character has a code above that of ".".
QString WithFinalPoint(const QString& message);

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    const QString& Title() const { return title_; }
    TForm* MainForm() const { return mainForm_; }

    // Creates a form; the first one created becomes the main window. A form
    // whose description asks for it is shown once its construction is done,
    // before it becomes the main window.
    template <typename Form>
    void CreateForm(Form*& reference) {
        reference = nullptr;
        reference = new Form();
        AddForm(reference);
    }

    // Runs the event loop until the main window is closed; then hides and
    // destroys every window. `showState` is the launcher's show command.
    // Returns the loop's exit code: 0 when closing the main window ended it.
    // In a page the browser's own loop is the program's: this returns at
    // once with no code, and the program, this object and its windows go on
    // after main() has returned.
    std::optional<int> Run(int showState);
    // Hides every window at once, then destroys them all (the shutdown).
    void DestroyForms();

    // Shows the error in a message box under the title (the error report).
    void HandleException(std::exception_ptr error);
    void ShowErrorReport(const QString& message);

    // Minimising the main window hides every other window of ours that is
    // shown; restoring it shows them again, where they were.
    void MinimiseTogether(bool minimised);

    // The program's forms, in the order of their creation.
    const std::vector<TForm*>& Forms() const { return forms_; }

    bool notify(QObject* receiver, QEvent* event) override;

signals:
    // Emitted when an error report is about to be shown (for observers such as tests).
    void ErrorReportShown(const QString& text);

private:
    void AddForm(TForm* form);
    void InstallQtTranslation();

    QString title_;
    TForm* mainForm_ = nullptr;
    std::vector<TForm*> forms_;
    unsigned long long activations_ = 0;  // of the program's forms, for TForm::ActivationNumber
};

// The one application object.
extern TApplication* Application;

// Runs a command; an error escaping it goes to the error report, once.
template <typename Command>
void Guarded(Command&& command) noexcept {
    try {
        command();
    } catch (...) {
        Application->HandleException(std::current_exception());
    }
}

// Connects a button's click or a menu item's command to a form's handler,
// through the guard.
template <typename Form>
void ConnectClick(QAbstractButton* sender, Form* form, void (Form::*handler)(QObject*)) {
    QObject::connect(sender, &QAbstractButton::clicked, form, [=] { Guarded([&] { (form->*handler)(sender); }); });
}
template <typename Form>
void ConnectClick(QAction* sender, Form* form, void (Form::*handler)(QObject*)) {
    QObject::connect(sender, &QAction::triggered, form, [=] { Guarded([&] { (form->*handler)(sender); }); });
}

}  // namespace shell
