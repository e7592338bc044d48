/*
 * Presents an action on a menu bar as an accessible item whose parent is the bar and whose one
 * possible child is its drop-down. The factory builds the view from a bar and an action, and the
 * queries read both live, so nothing is cached here. State comes from the bar's keyboard mode
 * together with Qt's active action, and doAction drives that same mode. Both pointers clear
 * themselves when their object dies, so the methods test them before use.
 */
#include "shell/accessibility/MenuBarItemAccessible.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QWindow>

#include "shell/frame/MenuBar.h"

namespace shell {

namespace {
// Answers for the actions that stand on one of our bars; Qt's own views
// serve everything else.
QAccessibleInterface* ItemFactory(const QString& className, QObject* object) {
    // Qt asks again with the name of each base class, so subclasses of QAction arrive here under
    // this name too.
    if (className != QLatin1String("QAction")) return nullptr;
    auto* item = qobject_cast<QAction*>(object);
    if (!item) return nullptr;
    // An action can stand on several widgets; the first of our bars in the list becomes the
    // parent.
    for (QObject* owner : item->associatedObjects()) {
        if (auto* bar = qobject_cast<TMenuBar*>(owner)) return new TMenuBarItemAccessible(bar, item);
    }
    return nullptr;
}
}  // namespace

TMenuBarItemAccessible::TMenuBarItemAccessible(TMenuBar* bar, QAction* item) : bar_(bar), item_(item) {}

void TMenuBarItemAccessible::InstallFactory() {
    static const bool installed = (QAccessible::installFactory(ItemFactory), true);
    Q_UNUSED(installed);
}

bool TMenuBarItemAccessible::isValid() const { return bar_ && item_; }

QObject* TMenuBarItemAccessible::object() const { return item_; }

QWindow* TMenuBarItemAccessible::window() const { return bar_ ? bar_->window()->windowHandle() : nullptr; }

QAccessibleInterface* TMenuBarItemAccessible::parent() const { return QAccessible::queryAccessibleInterface(bar_); }

QAccessibleInterface* TMenuBarItemAccessible::child(int index) const {
    if (index != 0 || !item_ || !item_->menu()) return nullptr;
    return QAccessible::queryAccessibleInterface(item_->menu());
}

int TMenuBarItemAccessible::childCount() const { return item_ && item_->menu() ? 1 : 0; }

int TMenuBarItemAccessible::indexOfChild(const QAccessibleInterface* child) const {
    return child && item_ && item_->menu() && child->object() == item_->menu() ? 0 : -1;
}

QAccessibleInterface* TMenuBarItemAccessible::childAt(int x, int y) const {
    QAccessibleInterface* dropDown = child(0);
    return dropDown && dropDown->rect().contains(x, y) ? dropDown : nullptr;
}

QString TMenuBarItemAccessible::text(QAccessible::Text which) const {
    if (!item_) return {};
    switch (which) {
    case QAccessible::Name: return TextWithoutAccessKey(item_->text());
    case QAccessible::Accelerator:
        // An access key of "f" is reported as "Alt+F".
        if (const QChar key = AccessKey(item_->text()); !key.isNull()) {
            return QStringLiteral("Alt+") + QString(key).toUpper();
        }
        return {};
    default: return {};
    }
}

QRect TMenuBarItemAccessible::rect() const {
    if (!isValid()) return {};
    const QRect place = bar_->actionGeometry(item_);
    // actionGeometry counts from the bar's corner, readers from the screen's: an item at (40, 0)
    // in a bar at (100, 200) is reported at (140, 200).
    return place.translated(bar_->mapToGlobal(QPoint(0, 0)));
}

QAccessible::Role TMenuBarItemAccessible::role() const {
    return item_ && item_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
}

QAccessible::State TMenuBarItemAccessible::state() const {
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    state.invisible = !bar_->isVisible() || !item_->isVisible();
    // A separator counts as disabled, which also keeps it from being focusable or selectable
    // below.
    state.disabled = !item_->isEnabled() || item_->isSeparator();
    state.focusable = state.selectable = !state.disabled;
    if (QMenu* dropDown = item_->menu()) {
        state.hasPopup = state.expandable = true;
        state.expanded = dropDown->isVisible();
        state.collapsed = !state.expanded;
    }
    // The item the keyboard's mode highlights, or the one whose drop-down
    // is open (which then has the focus in one of its entries).
    const bool open = bar_->OpenDropDown() != nullptr;
    if (bar_->Highlighted() == item_ || (open && bar_->activeAction() == item_)) {
        state.selected = true;
        // While a drop-down is open the item stays selected but gives up the focus, so that two
        // items do not claim it.
        state.focused = !open;
    }
    return state;
}

void* TMenuBarItemAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The caller gets a bare void pointer, so the cast must pick the action base here; its address
    // differs from that of this object's first base.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QStringList TMenuBarItemAccessible::actionNames() const {
    if (!item_ || item_->isSeparator()) return {};
    return {item_->menu() ? showMenuAction() : pressAction()};
}

void TMenuBarItemAccessible::doAction(const QString& name) {
    // A separator offers no action names, so this test turns it away as well.
    if (!isValid() || !item_->isEnabled() || !actionNames().contains(name)) return;
    // With the drop-down already open, the same action closes it.
    if (QMenu* dropDown = item_->menu(); dropDown && dropDown->isVisible()) {
        dropDown->hide();
        return;
    }
    // Choose comes after the bar is in its menu mode; a mode already running is not entered again.
    if (!bar_->InMenuMode()) bar_->EnterMenuMode(QApplication::activeWindow(), item_);
    bar_->Choose(item_);
}

QStringList TMenuBarItemAccessible::keyBindingsForAction(const QString&) const { return {}; }

}  // namespace shell
