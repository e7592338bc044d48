// Our own thin class library of forms over Qt Widgets: the form base class
// with its position rule and client area, the controls the windows use, the
// mapping of the window fonts, and the one helper that builds a window's
// controls from its layout table.
#pragma once

#include <QFont>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "shell/Edit.h"

namespace shell {

class TMenuBar;

// Where a form appears when it is shown for the first time.
enum class TPosition { poDesigned, poScreenCenter };

// A top-level window: a fixed client area (below its menu bar, if any) in
// which the controls stand at the positions of its layout table.
class TForm : public QWidget {
    Q_OBJECT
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
    // The main window is the program's one taskbar entry; the other forms
    // have none, and they are hidden while it is minimised.
    bool TaskbarEntry = false;
    // The button that Enter presses when the focus is on no button (none: Enter does nothing).
    QPushButton* DefaultButton = nullptr;
    // Makes the button the form's default button and gives it the focus.
    void SetDefaultButton(QPushButton* button);

    // A label sizes itself to its text when its form is first shown: measuring
    // text loads the font, and a dialog that is never opened need not pay for
    // its fonts at start-up. `designedWidth` is the label's width at 96 dpi.
    void FitWhenShown(QLabel* label, int designedWidth);
    // Sizes the labels still waiting for it (done when the form is shown).
    void FitLabels();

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
    double scale_;
    std::optional<QPoint> designedPosition_;
    std::vector<PendingFit> pendingFits_;
};

// A push button that is clicked by Enter as well as by Space and that moves
// the focus through the tab order with the arrow keys.
class TButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A picture from the resources, decoded when it is first drawn: at its own
// size from the box's top-left corner (clipped by the box), or stretched to
// fill the box exactly.
class TImage : public QWidget {
    Q_OBJECT
public:
    TImage(QWidget* parent, QString resource, bool stretch);
    bool Decoded() const { return !image_.isNull(); }
    const QImage& Picture() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString resource_;
    bool stretch_;
    QImage image_;
};

// The frame of the dialogs: fixed, a title bar with only the close button,
// no taskbar entry of their own, and not kept in front of the main window.
Qt::WindowFlags DialogFrameFlags();

// The window fonts by their designed names, mapped onto the fonts of this
// desktop: "MS Sans Serif" is drawn with Liberation Sans and "Times New
// Roman" with Liberation Serif (metric-compatible), DejaVu where those are
// missing. `pixels` is the character height at 96 dpi; the font scales with
// the screen's logical dpi.
QFont WindowFont(std::string_view face, int pixels, bool bold = false, bool italic = false);

// The ratio of the window font's text height on this screen to its height
// at 96 dpi: the factor by which layouts designed at 96 dpi are scaled.
double LayoutScale();

// ---- Layout tables --------------------------------------------------------

enum class TControlKind { Label, Edit, ReadOnlyEdit, BitBtn, Button, Image, StretchedImage, Bevel, Panel };

// Colours of the layout tables.
enum class TColour {
    Default,        // the control's usual colour
    WindowText,     // the system's window-text colour
    ButtonFace,     // the system's button-face colour
    Highlight,      // the system's (menu) highlight colour
    Teal,           // RGB 0, 128, 128
    Red,            // RGB 255, 0, 0
    Navy,           // RGB 0, 0, 128
    MoneyGreen,     // RGB 192, 220, 192
};

struct TFontStyle {
    std::string_view face = "MS Sans Serif";
    int height = 11;  // character height in pixels at 96 dpi
    bool bold = false;
    bool italic = false;
    TColour colour = TColour::WindowText;
};

// One control: its name, kind, position and size at 96 dpi (relative to its
// parent's client area), text (or resource name for pictures), font and
// background. `parent` names another control of the table, or is empty for
// the form's client area.
struct TLayoutRow {
    std::string_view name;
    TControlKind kind;
    int left, top, width, height;
    std::string_view text;
    TFontStyle font = {};
    TColour background = TColour::Default;
    std::string_view parent = {};
};

// Creates the controls of the table on the form, in table order (later
// controls stand above earlier ones), each named after its row.
void BuildControls(TForm& form, std::span<const TLayoutRow> table);

QColor ColourOf(TColour colour, const QPalette& palette);

// The control of that name in the form's client area.
template <typename T>
T* Control(const TForm& form, const char* name) {
    return form.Client()->findChild<T*>(QString::fromLatin1(name));
}

}  // namespace shell
