// A window's layout as a table of data, and the one helper that builds the
// controls from it.
#pragma once

#include <QColor>
#include <QPalette>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

class QWidget;

namespace shell {

class TForm;

enum class TControlKind { Label, Edit, ReadOnlyEdit, BitBtn, Button, Image, StretchedImage, Bevel, Panel };

// Colours of the layout tables.
enum class TColour {
    Default,     // the control's usual colour
    WindowText,  // the system's window-text colour
    ButtonFace,  // the system's button-face colour
    Highlight,   // the system's (menu) highlight colour
    Teal,        // RGB 0, 128, 128
    Red,         // RGB 255, 0, 0
    Navy,        // RGB 0, 0, 128
    MoneyGreen,  // RGB 192, 220, 192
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
// background. `parent` names an earlier control of the table (see Inside), or
// is empty for the form's client area.
struct TLayoutRow {
    std::string_view name;
    TControlKind kind;
    int left, top, width, height;
    std::string_view text;
    TFontStyle font = {};
    TColour background = TColour::Default;
    std::string_view parent = {};
};

// The row, for a control that lies on another control of the table.
constexpr TLayoutRow Inside(std::string_view parent, TLayoutRow row) {
    row.parent = parent;
    return row;
}

// The controls built from a table, by their names. A name that is not in the
// table, or a control of another kind than asked for, is a fault of the
// program: it stops at start-up, naming the control.
class TControls {
public:
    void Add(std::string_view name, QWidget* control);
    QWidget* Find(std::string_view name) const;
    template <typename T>
    void Bind(std::string_view name, T*& member) const {
        member = qobject_cast<T*>(Find(name));
        if (!member) Missing(name);
    }

private:
    [[noreturn]] static void Missing(std::string_view name);
    std::vector<std::pair<std::string_view, QWidget*>> controls_;
};

// Creates the controls of the table on the form, in table order (later
// controls stand above earlier ones), each named after its row.
TControls BuildControls(TForm& form, std::span<const TLayoutRow> table);

QColor ColourOf(TColour colour, const QPalette& palette);

}  // namespace shell
