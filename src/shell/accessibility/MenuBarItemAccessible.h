// What a screen reader sees of an item of our menu bar. Qt's own view of a
// bar item takes its highlight from QMenuBar, which knows nothing of the
// bar's keyboard mode: this one reports the item that mode highlights as
// focused and selected, so that a reader follows F10, Alt and the arrows.
// Everything else (name, access key, place, the drop-down below, opening
// and running) is as Qt reports it for a bar item.
#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QPointer>

class QAction;

namespace shell {

class TMenuBar;

class TMenuBarItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TMenuBarItemAccessible(TMenuBar* bar, QAction* item);

    // Qt's accessibility factory for the items of our bars; installed once by
    // the application object, before anything is asked of them.
    static void InstallFactory();

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text which) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& name) override;
    QStringList keyBindingsForAction(const QString& name) const override;

private:
    QPointer<TMenuBar> bar_;
    QPointer<QAction> item_;
};

}  // namespace shell
