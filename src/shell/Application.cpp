#include "shell/Application.h"

#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QStyleFactory>
#include <QTranslator>
#include <QWindow>
#include <algorithm>
#include <memory>
#include <utility>

// The program's icon, an XPM picture compiled in as data: read straight from
// the array, it needs none of the image plugins at start-up.
#include "MAINICON.xpm"
#include "shell/Fonts.h"
#include "shell/Form.h"
#include "shell/MenuBar.h"
#include "shell/Style.h"
#include "shell/WindowOps.h"
#include "shell/X11Window.h"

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

QString ReportText(const QString& message) {
    if (!message.isEmpty() && message.back().unicode() > u'.') return message + u'.';
    return message;
}

namespace {

// The menu bar stays inside the main window, as its layout has it; this also
// spares the start-up a query for a desktop-wide menu bar.
int& PrepareArguments(int& argc) {
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    return argc;
}
}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(PrepareArguments(argc), argv) {
    Application = this;
#ifdef Q_OS_WIN
    title_ = TitleFromProgramPath(QApplication::applicationFilePath(), true);
#else
    title_ = TitleFromProgramPath(QApplication::applicationFilePath(), false);
#endif
    setApplicationName(title_);
    setApplicationDisplayName(QString());
    setWindowIcon(QIcon(QPixmap(MAINICON)));
    // The desktop's style (or the one asked for with Qt's -style option).
    setStyle(new TStyle(QStyleFactory::create(style()->name())));
    setFont(WindowFont("MS Sans Serif", 11));
    setQuitOnLastWindowClosed(false);  // only closing the main window ends the program
    InstallQtTranslation();
}

void TApplication::InstallQtTranslation() {
    // Qt's own texts (the fields' context menu, the standard dialogs) in the
    // desktop's language, from Qt's translations folder; without a
    // translation for it they stay English.
    auto* translation = new QTranslator(this);
    if (translation->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        installTranslator(translation);
    } else {
        delete translation;
    }
}

TApplication::~TApplication() { Application = nullptr; }

void TApplication::Created(TForm* form) {
    forms_.push_back(form);
    if (!mainForm_) {
        // The first window is the program's taskbar entry, under the title.
        form->IsMainWindow = true;
        if (x11::Active()) x11::SetIconName(*form, title_);
        connect(form, &TForm::MinimisedChanged, this, &TApplication::MinimiseTogether);
    }
    if (form->VisibleAtCreation) ShowWindow(*form);
    if (!mainForm_) mainForm_ = form;
}

void TApplication::MinimiseTogether(bool minimised) {
    if (minimised) {
        for (TForm* form : forms_) {
            if (form->IsMainWindow || !form->isVisible()) continue;
            hiddenWithMain_.emplace_back(form);
            form->hide();
        }
        return;
    }
    for (const QPointer<TForm>& form : std::exchange(hiddenWithMain_, {})) {
        if (form) form->show();
    }
}

int TApplication::Run(int showState) {
    if (mainForm_) ApplyShowState(*mainForm_, showState);
    const int code = exec();  // 0: the main window was closed
    DestroyForms();
    return code;
}

void TApplication::DestroyForms() {
    for (TForm* form : forms_) form->hide();
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) delete *it;
    forms_.clear();
    hiddenWithMain_.clear();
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
    QPointer<QWidget> focus = active ? active->focusWidget() : nullptr;
    QPointer<QWidget> previous = active;
    const QString text = ReportText(message);
    QMessageBox box(QMessageBox::Critical, title_, text, QMessageBox::Ok, active ? active : mainForm_);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));  // in every language
    box.setWindowModality(Qt::ApplicationModal);                 // no other window takes input meanwhile
    emit ErrorReportShown(text);
    box.exec();
    if (previous) {
        previous->raise();
        previous->activateWindow();
        if (focus) focus->setFocus(Qt::OtherFocusReason);
    }
}

namespace {
// Alt with a printable character (and neither Ctrl nor the logo key): a menu
// key, which never types.
bool IsAltWithCharacter(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    if (!(modifiers & Qt::AltModifier) || (modifiers & (Qt::ControlModifier | Qt::MetaModifier))) return false;
    const QString text = key.text();
    return text.size() == 1 && text[0].isPrint();
}
}  // namespace

TMenuBar* TApplication::MainMenuBar() const {
    if (!mainForm_ || !mainForm_->isEnabled() || !mainForm_->isVisible()) return nullptr;
    return mainForm_->MenuBarIfAny();
}

// The keys of the main window's menu bar, from any window of ours while the
// main window is enabled: F10 and Alt pressed and released alone enter and
// leave menu-bar mode, Alt with a letter chooses the bar item with that
// access key (and otherwise does nothing), and in menu-bar mode every key
// goes to the bar.
bool TApplication::RouteMenuKeys(QObject* receiver, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride && !mouse) {
        return false;
    }
    if (!receiver->isWidgetType()) return false;
    TMenuBar* bar = MainMenuBar();
    if (!bar || QApplication::activeModalWidget()) return false;
    QWidget* window = static_cast<QWidget*>(receiver)->window();
    QMenu* dropDown = bar->OpenDropDown();
    const bool inDropDown = dropDown && window == dropDown;
    const bool inForm = std::count(forms_.begin(), forms_.end(), window) > 0;
    if (!inDropDown && (!inForm || QApplication::activePopupWidget())) return false;

    if (mouse) {
        // A click anywhere in our windows ends the mode; the click itself goes on.
        if (inForm) bar->Leave();
        return false;
    }
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (type == QEvent::ShortcutOverride) {
        // The bar takes the key (and no shortcut runs) in menu-bar mode, and
        // for Alt with a character.
        if (inForm && (bar->InMenuMode() || IsAltWithCharacter(key) || key.key() == Qt::Key_F10)) {
            event->accept();
            return true;
        }
        return false;
    }
    const bool plain = (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (type == QEvent::KeyRelease) {
        if (key.key() != Qt::Key_Alt || !altAlone_ || key.isAutoRepeat()) return false;
        altAlone_ = false;
        bar->InMenuMode() ? bar->Leave() : bar->Enter(inForm ? window : QApplication::activeWindow());
        return true;
    }
    if (key.key() == Qt::Key_Alt) {
        // Platforms differ in whether the Alt key's own events carry AltModifier.
        if (!key.isAutoRepeat()) altAlone_ = (key.modifiers() & ~Qt::AltModifier) == Qt::NoModifier;
        return false;
    }
    altAlone_ = false;
    if (key.key() == Qt::Key_F10 && plain) {
        bar->InMenuMode() ? bar->Leave() : bar->Enter(inForm ? window : QApplication::activeWindow());
        return true;
    }
    if (bar->InMenuMode()) return bar->MenuKey(key);
    if (inForm && IsAltWithCharacter(key)) {
        if (QAction* item = bar->ItemForAccessKey(key.text()[0])) {
            bar->Enter(window, item);
            bar->Choose(item);
        }
        return true;
    }
    return false;
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        if (RouteMenuKeys(receiver, event)) return true;
        return QApplication::notify(receiver, event);
    } catch (...) {
        // The last resort: nothing escapes into Qt.
        HandleException(std::current_exception());
        return false;
    }
}

}  // namespace shell
