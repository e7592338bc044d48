// The menu bar of a form, with the keyboard's menu-bar mode: F10, or Alt
// pressed and released alone, highlights the first item of the bar without
// opening it. Left and Right then move along the bar, Down, Up, Enter and
// Space open the highlighted drop-down (or run a command of the bar itself),
// a letter chooses the item whose access key it is, Escape (or F10, or Alt
// alone) leaves. The mode can be entered from another window of the program
// (a dialog without a menu): that window keeps the activation and the focus,
// and its keys are handed to the bar until the mode is left. The bar of the
// main window takes these keys from every window of the program, through an
// event filter of the whole application that it installs itself.
//
// Screen readers follow the mode: the highlighted item is their focus while
// it lasts (see TMenuBarItemAccessible), and the control that had the focus
// has it again when the mode ends.
#pragma once

#include <QMenuBar>
#include <QPointer>

class QKeyEvent;

namespace shell {

// The access key of a menu text: the character after its first single "&"
// ("&&" stands for an ampersand); null when it has none.
QChar AccessKey(const QString& text);
// The text as it is shown and read aloud, without the access key's mark.
QString TextWithoutAccessKey(const QString& text);

class TMenuBar : public QMenuBar {
    Q_OBJECT
public:
    explicit TMenuBar(QWidget* parent);
    ~TMenuBar() override;

    // The item highlighted in menu-bar mode (null when the mode is off).
    QAction* Highlighted() const { return highlighted_; }
    bool InMenuMode() const { return highlighted_ != nullptr; }

    // Enters menu-bar mode with the item (the first when null) highlighted;
    // `from` is the window that keeps the activation meanwhile.
    void EnterMenuMode(QWidget* from, QAction* item = nullptr);
    // Leaves menu-bar mode, closing an open drop-down.
    void LeaveMenuMode();
    // Opens the item's drop-down, or runs it when it is a command of the bar.
    void Choose(QAction* item);
    // A key pressed in menu-bar mode, in any window of the program or in an
    // open drop-down of this bar. True when the bar took it; every key that
    // reaches it from a window is taken, so none types or runs a shortcut.
    bool MenuKey(const QKeyEvent& key);
    // The drop-down of this bar that is open, if any.
    QMenu* OpenDropDown() const;
    // The bar's item whose access key ("&x" in its text) is the character.
    QAction* ItemForAccessKey(QChar c) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class TKeyRoute;
    // Whether the bar takes menu keys now: it belongs to the main window,
    // which is enabled and shown, and no modal window is open.
    bool TakesMenuKeys() const;
    // Routes the keys (and a click that ends the mode) of every window of
    // the program; true when the event was taken.
    bool RouteMenuKeys(QObject* receiver, QEvent* event);
    void ToggleMenuMode(QWidget* from);

    void Move(int step);
    void CloseDropDown();
    void DropDownHidden();
    // Gives the activation back to the window the mode was entered from,
    // once a drop-down has closed (a platform may leave no window active);
    // `announce` when the drop-down closed itself, ending the mode.
    void ReturnActivation(bool announce);
    // Tells assistive technology that the highlighted item has the focus,
    // or that the focus is back in the control of the active window.
    void AnnounceHighlighted();
    static void AnnounceFocusWidget();
    // Leaves the mode; `announce` false when a command of the bar runs next
    // and moves the focus itself.
    void EndMenuMode(bool announce);

    QPointer<QAction> highlighted_;
    QPointer<QWidget> from_;
    bool closingDropDown_ = false;
    // Alt was pressed with no other key or modifier since.
    bool altAlone_ = false;
    TKeyRoute* route_;
};

}  // namespace shell
