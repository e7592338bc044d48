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

// Binds a control built from a row to its member of the form; false when
// the control is not of the member's kind.
using TBindControl = bool (*)(TForm& form, QWidget* control);

namespace detail {
template <typename>
struct MemberOf;
template <typename Form, typename Control>
struct MemberOf<Control * Form::*> {
    using TForm = Form;
    using TControl = Control;
};
}  // namespace detail

template <auto member>
bool BindControl(TForm& form, QWidget* control) {
    using Member = detail::MemberOf<decltype(member)>;
    auto* typed = qobject_cast<typename Member::TControl*>(control);
    static_cast<typename Member::TForm&>(form).*member = typed;
    return typed != nullptr;
}

// One control: its name and the form's member it is bound to, kind, position
// and size at 96 dpi (relative to its parent's client area), text (or resource
// name for pictures), font and background. `parent` names an earlier control
// of the table (see Inside), or is empty for the form's client area.
struct TLayoutRow {
    std::string_view name;
    TBindControl bind;
    TControlKind kind;
    int left, top, width, height;
    std::string_view text;
    TFontStyle font = {};
    TColour background = TColour::Default;
    std::string_view parent = {};
};

// The name and the binding of a row whose control is the form's member of
// that name, the name written once: {SILA_CONTROL(TForm1, Edit1), TControlKind::Edit, ...}.
#define SILA_CONTROL(Form, member) #member, &::shell::BindControl < &Form::member>

// The row, for a control that lies on another control of the table.
constexpr TLayoutRow Inside(std::string_view parent, TLayoutRow row) {
    row.parent = parent;
    return row;
}

// Creates the controls of the table on the form, in table order (later
// controls stand above earlier ones), each named after its row and bound to
// its member. A control that is not of its member's kind, or whose parent
// comes nowhere before it, is a fault of the program: it stops at start-up,
// naming the control.
void BuildControls(TForm& form, std::span<const TLayoutRow> table);

QColor ColourOf(TColour colour, const QPalette& palette);

}  // namespace shell
