#include "shell/frame/MenuBar.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionMenuItem>
#include <QTimer>
#include <algorithm>

namespace shell {

// The application-wide event filter through which the bar sees the keys of
// every window.
class TMenuBar::TKeyRoute : public QObject {
public:
    explicit TKeyRoute(TMenuBar* bar) : QObject(bar), bar_(bar) {}
    bool eventFilter(QObject* receiver, QEvent* event) override { return bar_->RouteMenuKeys(receiver, event); }

private:
    TMenuBar* bar_;
};

TMenuBar::TMenuBar(QWidget* parent) : QMenuBar(parent), route_(new TKeyRoute(this)) {
    qApp->installEventFilter(route_);
}

TMenuBar::~TMenuBar() { qApp->removeEventFilter(route_); }

namespace {
// One of the program's windows (a form), as Qt's meta-object tells.
bool IsForm(const QObject* window) { return window && window->inherits("shell::TForm"); }

// Alt with a printable character (and neither Ctrl nor the logo key): a menu
// key, which never types.
bool IsAltWithCharacter(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    if (!(modifiers & Qt::AltModifier) || (modifiers & (Qt::ControlModifier | Qt::MetaModifier))) return false;
    const QString text = key.text();
    return text.size() == 1 && text[0].isPrint();
}
}  // namespace

bool TMenuBar::TakesMenuKeys() const {
    const QWidget* form = window();  // asked whether it is the main window
    return IsForm(form) && form->property("IsMainWindow").toBool() && form->isEnabled() && form->isVisible() &&
           !QApplication::activeModalWidget();
}

void TMenuBar::ToggleMenuMode(QWidget* from) { InMenuMode() ? LeaveMenuMode() : EnterMenuMode(from); }

// F10 and Alt pressed and released alone enter and leave menu-bar mode, Alt
// with a letter chooses the bar item with that access key (and otherwise
// does nothing), and in menu-bar mode every key goes to the bar.
bool TMenuBar::RouteMenuKeys(QObject* receiver, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride && !mouse) {
        return false;
    }
    if (!receiver->isWidgetType() || !TakesMenuKeys()) return false;
    QWidget* window = static_cast<QWidget*>(receiver)->window();
    QMenu* dropDown = OpenDropDown();
    const bool inDropDown = dropDown && window == dropDown;
    const bool inForm = IsForm(window);
    if (!inDropDown && (!inForm || QApplication::activePopupWidget())) return false;

    if (mouse) {
        // A click anywhere in our windows ends the mode; the click itself goes on.
        if (inForm) LeaveMenuMode();
        return false;
    }
    const auto& key = static_cast<const QKeyEvent&>(*event);
    QWidget* from = inForm ? window : QApplication::activeWindow();
    if (type == QEvent::ShortcutOverride) {
        // The bar takes the key (and no shortcut runs) in menu-bar mode, and
        // for Alt with a character.
        if (inForm && (InMenuMode() || IsAltWithCharacter(key) || key.key() == Qt::Key_F10)) {
            event->accept();
            return true;
        }
        return false;
    }
    if (type == QEvent::KeyRelease) {
        if (key.key() != Qt::Key_Alt || !altAlone_ || key.isAutoRepeat()) return false;
        altAlone_ = false;
        ToggleMenuMode(from);
        return true;
    }
    if (key.key() == Qt::Key_Alt) {
        // Platforms differ in whether the Alt key's own events carry AltModifier.
        if (!key.isAutoRepeat()) altAlone_ = (key.modifiers() & ~Qt::AltModifier) == Qt::NoModifier;
        return false;
    }
    altAlone_ = false;
    if (key.key() == Qt::Key_F10 && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        ToggleMenuMode(from);
        return true;
    }
    if (InMenuMode()) return MenuKey(key);
    if (inForm && IsAltWithCharacter(key)) {
        if (QAction* item = ItemForAccessKey(key.text()[0])) {
            EnterMenuMode(window, item);
            Choose(item);
        }
        return true;
    }
    return false;
}

QMenu* TMenuBar::OpenDropDown() const {
    for (QAction* item : actions()) {
        if (QMenu* menu = item->menu(); menu && menu->isVisible()) return menu;
    }
    return nullptr;
}

QChar AccessKey(const QString& text) {
    for (qsizetype i = text.indexOf(u'&'); i >= 0 && i + 1 < text.size(); i = text.indexOf(u'&', i + 2)) {
        if (text[i + 1] != u'&') return text[i + 1];
    }
    return {};
}

QString TextWithoutAccessKey(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) ++i;  // "&x" shows x, "&&" an ampersand
        shown.append(text[i]);
    }
    return shown;
}

QAction* TMenuBar::ItemForAccessKey(QChar c) const {
    const QString wanted = QString(c).toCaseFolded();
    for (QAction* item : actions()) {
        if (!item->isVisible() || !item->isEnabled() || item->isSeparator()) continue;
        if (const QChar key = AccessKey(item->text()); !key.isNull() && QString(key).toCaseFolded() == wanted) {
            return item;
        }
    }
    return nullptr;
}

void TMenuBar::EnterMenuMode(QWidget* from, QAction* item) {
    CloseDropDown();
    from_ = from;
    if (!item) {
        for (QAction* a : actions()) {
            if (a->isVisible() && a->isEnabled() && !a->isSeparator()) {
                item = a;
                break;
            }
        }
    }
    highlighted_ = item;
    update();
    AnnounceHighlighted();
}

void TMenuBar::LeaveMenuMode() { EndMenuMode(true); }

void TMenuBar::EndMenuMode(bool announce) {
    if (!highlighted_) return;
    highlighted_ = nullptr;
    CloseDropDown();
    update();
    if (announce) AnnounceFocusWidget();
}

void TMenuBar::AnnounceHighlighted() {
    if (!QAccessible::isActive() || !highlighted_ || OpenDropDown()) return;
    if (QAccessibleInterface* item = QAccessible::queryAccessibleInterface(highlighted_.data())) {
        QAccessibleEvent focus(item, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void TMenuBar::AnnounceFocusWidget() {
    if (!QAccessible::isActive()) return;
    if (QWidget* widget = QApplication::focusWidget()) {
        QAccessibleEvent focus(widget, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void TMenuBar::Choose(QAction* item) {
    if (!item) return;
    if (QMenu* menu = item->menu()) {
        highlighted_ = item;
        connect(menu, &QMenu::aboutToHide, this, &TMenuBar::DropDownHidden, Qt::UniqueConnection);
        setActiveAction(item);  // opens the drop-down under the item
        const QList<QAction*> entries = menu->actions();
        for (QAction* entry : entries) {
            if (entry->isVisible() && entry->isEnabled() && !entry->isSeparator()) {
                menu->setActiveAction(entry);  // opened by the keyboard: its first entry is highlighted
                break;
            }
        }
        return;
    }
    // A command of the bar itself: the mode ends, then the command runs.
    EndMenuMode(false);
    item->trigger();
}

void TMenuBar::Move(int step) {
    QList<QAction*> items;
    for (QAction* a : actions()) {
        if (a->isVisible() && a->isEnabled() && !a->isSeparator()) items.append(a);
    }
    if (items.isEmpty()) return;
    const qsizetype at = std::max<qsizetype>(items.indexOf(highlighted_.data()), 0);
    highlighted_ = items[(at + step + items.size()) % items.size()];
    update();
    AnnounceHighlighted();
}

void TMenuBar::CloseDropDown() {
    if (QMenu* menu = OpenDropDown()) {
        closingDropDown_ = true;
        menu->hide();
        closingDropDown_ = false;
    }
}

void TMenuBar::DropDownHidden() {
    const bool closedItself = !closingDropDown_;
    QTimer::singleShot(0, this, [this, closedItself] { ReturnActivation(closedItself); });
    if (!closedItself) return;
    // Closed by the drop-down itself: an entry was chosen (it runs after
    // this), or a click fell outside it.
    highlighted_ = nullptr;
    update();
}

void TMenuBar::ReturnActivation(bool announce) {
    if (!from_ || !from_->isVisible() || QApplication::activePopupWidget() || QApplication::activeModalWidget()) return;
    if (QGuiApplication::focusWindow() != from_->windowHandle()) {
        if (QGuiApplication::focusWindow() && QApplication::activeWindow() != from_)
            return;  // another window was activated
        from_->activateWindow();
    }
    // A drop-down that closed itself (an entry was chosen, a click fell
    // outside) ended the mode: the focus is back in the window's control.
    if (announce && !InMenuMode()) AnnounceFocusWidget();
}

bool TMenuBar::MenuKey(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const bool plain = modifiers == Qt::NoModifier;
    const bool inDropDown = OpenDropDown() != nullptr;
    switch (key.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (!plain) break;
        CloseDropDown();
        Move(key.key() == Qt::Key_Left ? -1 : +1);
        // Moving from an open drop-down opens the next one.
        if (inDropDown && highlighted_->menu()) Choose(highlighted_);
        return true;
    case Qt::Key_Escape:
        if (inDropDown) {
            CloseDropDown();  // back to the highlighted item of the bar
            update();
            AnnounceHighlighted();
        } else {
            LeaveMenuMode();
        }
        return true;
    default: break;
    }
    if (inDropDown) return false;  // the drop-down's own keys: Up, Down, Enter, its access keys
    switch (key.key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (plain) Choose(highlighted_);
        return true;
    default: break;
    }
    const QString text = key.text();
    if (!(modifiers & (Qt::ControlModifier | Qt::MetaModifier)) && text.size() == 1 && text[0].isPrint()) {
        if (QAction* item = ItemForAccessKey(text[0])) Choose(item);
    }
    return true;  // nothing else acts while the bar has the keys
}

void TMenuBar::paintEvent(QPaintEvent* event) {
    QMenuBar::paintEvent(event);
    if (!highlighted_ || OpenDropDown()) return;
    // The highlighted item, drawn as the style draws an item that is chosen.
    QPainter painter(this);
    QStyleOptionMenuItem option;
    initStyleOption(&option, highlighted_);
    option.rect = actionGeometry(highlighted_);
    option.state |= QStyle::State_Selected | QStyle::State_Sunken | QStyle::State_HasFocus;
    style()->drawControl(QStyle::CE_MenuBarItem, &option, &painter, this);
}

}  // namespace shell
