#include "shell/application/Application.h"

#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPixmap>
#include <QStyleFactory>
#include <QTranslator>
#include <QWindow>
#include <algorithm>
#include <memory>
#include <utility>

#include "shell/accessibility/EditAccessible.h"
#include "shell/accessibility/FoldedLabelAccessible.h"
#include "shell/accessibility/FormAccessible.h"
#include "shell/accessibility/ImageAccessible.h"
#include "shell/accessibility/MenuBarItemAccessible.h"
#include "shell/application/WindowCommands.h"
#include "shell/controls/Fonts.h"
#include "shell/controls/Style.h"
#include "shell/frame/Form.h"
#include "shell/platform/Web.h"
#include "shell/platform/Windows.h"
#include "shell/platform/X11.h"

namespace shell {

TApplication* Application = nullptr;

QString TitleFromProgramPath(const QString& path, bool windowsSeparators) {
    QString name = path.left(255);
    qsizetype cut = name.lastIndexOf(u'/');
    if (windowsSeparators) cut = std::max(cut, name.lastIndexOf(u'\\'));
    name = name.mid(cut + 1);
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0) name = name.left(dot);
    if (name.size() > 1) name = name.left(1) + name.mid(1).toLower();
    return name;
}

QString WithFinalPoint(const QString& message) {
    if (!message.isEmpty() && message.back().unicode() > u'.') return message + u'.';
    return message;
}

namespace {

// The menu bar stays inside the main window, as its layout has it; this also
// spares the start-up a query for a desktop-wide menu bar.
int& KeepMenuBarsInTheirWindows(int& argc) {
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    return argc;
}
}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(KeepMenuBarsInTheirWindows(argc), argv) {
    Application = this;
    // A page's program has no file of its own: its name is what the page
    // starts it as (argv[0]).
    title_ = TitleFromProgramPath(web::Active() ? arguments().value(0) : QApplication::applicationFilePath(),
                                  windows::Active());
    setApplicationName(title_);
    setApplicationDisplayName(QString());
    web::LoadFonts();  // a page brings its own
    // The desktop's style (or the one asked for with Qt's -style option).
    setStyle(new TStyle(QStyleFactory::create(style()->name())));
    setFont(WindowFont("MS Sans Serif", 11));
    setQuitOnLastWindowClosed(false);  // only closing the main window ends the program
    InstallQtTranslation();
    UseProgramWindows(&forms_);
    // What screen readers see of our controls, before anything is asked of them.
    TEditAccessible::InstallFactory();
    TFoldedLabelAccessible::InstallFactory();
    TFormAccessible::InstallFactory();
    TImageAccessible::InstallFactory();
    TMenuBarItemAccessible::InstallFactory();
}

void TApplication::InstallQtTranslation() {
    // Qt's own texts (the fields' context menu, the standard dialogs) in the
    // desktop's language, from Qt's translations folder, or from the program
    // itself where Qt is linked in (":/qt-translations"); without a
    // translation for it they stay English.
    for (const QString& folder :
         {QLibraryInfo::path(QLibraryInfo::TranslationsPath), QStringLiteral(":/qt-translations")}) {
        auto* translation = new QTranslator(this);
        if (translation->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
            installTranslator(translation);
            return;
        }
        delete translation;
    }
}

TApplication::~TApplication() {
    UseProgramWindows(nullptr);
    Application = nullptr;
}

void TApplication::AddForm(TForm* form) {
    forms_.push_back(form);
    if (!mainForm_) {
        // The first window is the program's taskbar entry, under the title.
        form->IsMainWindow = true;
        x11::SetIconName(*form, title_);
        connect(form, &TForm::MinimisedChanged, this, &TApplication::MinimiseTogether);
    } else {
        form->SetOwner(mainForm_);  // a dialog of the main window
    }
    connect(form, &TForm::CloseRequested, form, [form] { CloseWindow(*form); });
    connect(form, &TForm::Activated, form, [this, form] { form->SetActivationNumber(++activations_); });
    if (form->VisibleAtCreation) ShowWindow(*form);
    if (!mainForm_) mainForm_ = form;
}

void TApplication::MinimiseTogether(bool minimised) {
    for (TForm* form : forms_) {
        if (form->IsMainWindow) continue;
        if (minimised && form->isVisible()) {
            form->HiddenWithMainWindow = true;
            form->hide();
        } else if (!minimised && form->HiddenWithMainWindow) {
            form->HiddenWithMainWindow = false;
            form->show();
        }
    }
}

std::optional<int> TApplication::Run(int showState) {
    if (mainForm_) ApplyShowState(*mainForm_, showState);
    if (web::RunsInBrowserLoop(*this)) return std::nullopt;
    const int code = exec();  // 0: the main window was closed
    DestroyForms();
    return code;
}

void TApplication::DestroyForms() {
    for (TForm* form : forms_) form->hide();
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) delete *it;
    forms_.clear();
    mainForm_ = nullptr;
}

void TApplication::HandleException(std::exception_ptr error) {
    QString message;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
        message = QStringLiteral("Unknown error");
    }
    ShowErrorReport(message);
}

void TApplication::ShowErrorReport(const QString& message) {
    QWidget* active = QApplication::activeWindow();
    const QPointer<QWidget> focus = active ? active->focusWidget() : nullptr;
    const QPointer<QWidget> previous = active;
    const QString text = WithFinalPoint(message);
    auto* box = new QMessageBox(QMessageBox::Critical, title_, text, QMessageBox::Ok, active ? active : mainForm_);
    box->button(QMessageBox::Ok)->setText(QStringLiteral("OK"));  // in every language
    box->setWindowModality(Qt::ApplicationModal);                 // no other window takes input meanwhile
    // The message is a text to read, not a control: Qt lets it take the
    // focus when clicked, and a reader that leaves such texts out of what it
    // speaks of a window (Orca 51) said only the box's title and button.
    if (auto* message = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        message->setFocusPolicy(Qt::NoFocus);
    emit ErrorReportShown(text);
    // Nothing waits for the answer: once the box is closed, the window that
    // was active gets the focus back where it was.
    web::ShowModal(box, [previous, focus] {
        if (!previous) return;
        previous->raise();
        previous->activateWindow();
        if (focus) focus->setFocus(Qt::OtherFocusReason);
    });
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // The last resort: nothing escapes into Qt.
        HandleException(std::current_exception());
        return false;
    }
}

}  // namespace shell
