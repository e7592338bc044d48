// The form: a top-level window with a fixed client area, below its menu bar
// if it has one, in which the controls stand at their designed places.
#pragma once

#include <QLabel>
#include <QPoint>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <optional>
#include <vector>

namespace shell {

class TMenuBar;

// Where a form appears when it is shown for the first time.
enum class TPosition { poDesigned, poScreenCenter };

// A top-level window: a fixed client area (below its menu bar, if any) in
// which the controls stand at the positions of its layout table.
class TForm : public QWidget {
    Q_OBJECT
    // Asked through Qt's meta-object by what knows the form only as a widget (its menu bar).
    Q_PROPERTY(bool IsMainWindow MEMBER IsMainWindow)
public:
    // `scale` is the layout scale of the screen (LayoutScale()).
    TForm(QWidget* owner, Qt::WindowFlags flags, double scale);

    QWidget* Client() const { return client_; }
    // The form's menu bar, above the client area (made on first use).
    TMenuBar* menuBar();
    // The menu bar if the form has one (none is made).
    TMenuBar* MenuBarIfAny() const { return menuBar_; }
    double Scale() const { return scale_; }
    int Scaled(int pixels) const;
    // The client area's size in pixels at 96 dpi, scaled.
    void SetClientSize(int width, int height);
    // The frame's top-left corner in the screen's pixels, at every dpi.
    void SetDesignedPosition(int left, int top);
    std::optional<QPoint> DesignedPosition() const { return designedPosition_; }

    TPosition Position = TPosition::poDesigned;
    // Set by forms whose description asks to be shown once created.
    bool VisibleAtCreation = false;
    // The main window: closing it ends the program, and it is the program's
    // one taskbar entry (the other forms have none).
    bool IsMainWindow = false;
    // The window a dialog belongs to (the main window), set when the
    // application adds the form; none for the main window itself.
    void SetOwner(TForm* owner) { owner_ = owner; }
    // The button that Enter presses when the focus is on no button (none: Enter does nothing).
    QPushButton* DefaultButton = nullptr;
    // Makes the button the form's default button and gives it the focus.
    void SetDefaultButton(QPushButton* button);

    // Shown at least once: a form is sized and placed when it is first shown.
    bool HasBeenShown() const { return hasBeenShown_; }
    // The number of the form's last activation among all activations of the
    // program's forms (0: never active); the larger, the more recent.
    unsigned long long ActivationNumber() const { return activationNumber_; }
    void SetActivationNumber(unsigned long long number) { activationNumber_ = number; }
    // Hidden with the main window when it was minimised, to be shown again
    // when it is restored.
    bool HiddenWithMainWindow = false;

    // A label sizes itself to its text when its form is first shown: measuring
    // text loads the font, and a dialog that is never opened need not pay for
    // its fonts at start-up. `designedWidth` is the label's width at 96 dpi.
    void FitWhenShown(QLabel* label, int designedWidth);
    // Sizes the labels still waiting for it (done when the form is shown).
    void FitLabels();

signals:
    // Minimised or restored (the application hides the other windows with it).
    void MinimisedChanged(bool minimised);
    // The title bar's close button or the window manager's close key: the
    // application decides what closing the form means.
    void CloseRequested();
    // Became the active window (the application numbers the activations).
    void Activated();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct PendingFit {
        QPointer<QLabel> label;
        int designedWidth;
    };
    QVBoxLayout* layout_;
    QWidget* client_;
    TMenuBar* menuBar_ = nullptr;
    QPointer<TForm> owner_;
    double scale_;
    std::optional<QPoint> designedPosition_;
    std::vector<PendingFit> pendingFits_;
    bool hasBeenShown_ = false;
    unsigned long long activationNumber_ = 0;
};

// A point in the screen's own pixels in Qt's units (device-independent
// pixels, larger than the screen's at high dpi): the nearest point, halves
// away from zero. At 144 dpi (ratio 1.5) the pixel (280, 111) is (187, 74).
QPoint ToQtUnits(QPoint screenPixels, double devicePixelRatio);

// The frame of the dialogs: fixed, a title bar with only the close button,
// no taskbar entry of their own, and not kept in front of the main window.
Qt::WindowFlags DialogFrameFlags();

}  // namespace shell
