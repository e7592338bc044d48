/*
 * Turns a constant table of rows into live child widgets of a form and resolves the table's colour
 * names. BuildControls walks the rows once, in order: it finds the parent among the controls
 * already built, lets MakeControl create the widget for the row's kind, binds it to the form's
 * member, then applies name, font, colours and scaled geometry. Labels are also queued with the
 * form, which sizes them when it is first shown.
 */
#include "shell/frame/LayoutTable.h"

#include <algorithm>

#include <QLabel>

#include "shell/controls/Bevel.h"
#include "shell/controls/Button.h"
#include "shell/controls/Edit.h"
#include "shell/controls/Fonts.h"
#include "shell/controls/Image.h"
#include "shell/controls/Label.h"
#include "shell/controls/Panel.h"
#include "shell/frame/Form.h"

namespace shell {

namespace {
// The length is passed explicitly because a string_view need not end in a null character.
QString ToQString(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
}  // namespace

// The system colours come from the palette passed in, while the RGB ones ignore it. Default gives
// the text colour here, so a caller for whom it means "leave as it is" must test for it first, as
// BuildControls does for backgrounds.
QColor ColourOf(TColour colour, const QPalette& palette) {
    switch (colour) {
    case TColour::Default:
    case TColour::WindowText: return palette.color(QPalette::WindowText);
    case TColour::ButtonFace: return palette.color(QPalette::Button);
    case TColour::Highlight: return palette.color(QPalette::Highlight);
    case TColour::Teal: return QColor(0, 128, 128);
    case TColour::Red: return QColor(255, 0, 0);
    case TColour::Navy: return QColor(0, 0, 128);
    case TColour::MoneyGreen: return QColor(192, 220, 192);
    }
    return palette.color(QPalette::WindowText);
}

// ---- Building a window from its table --------------------------------------

namespace {

// A control of the row's kind, without its place, font and colours.
QWidget* MakeControl(const TLayoutRow& row, QWidget* parent, double scale) {
    const QString text = ToQString(row.text);
    switch (row.kind) {
    case TControlKind::Label: {
        auto* label = new TLabel(text, parent);
        label->setTextFormat(Qt::PlainText);
        label->setAutoFillBackground(true);  // labels paint their own background
        return label;
    }
    case TControlKind::Edit:
    case TControlKind::ReadOnlyEdit: {
        auto* edit = new TEdit(parent);
        edit->setReadOnly(row.kind == TControlKind::ReadOnlyEdit);
        edit->setText(text);
        return edit;
    }
    case TControlKind::BitBtn:
    case TControlKind::Button: {
        auto* button = new TButton(text, parent);
        button->setAutoDefault(false);
        return button;
    }
    case TControlKind::Image:
    // For pictures the row's text is the resource name, not something to display.
    case TControlKind::StretchedImage: return new TImage(parent, text, row.kind == TControlKind::StretchedImage, scale);
    case TControlKind::Bevel: {
        auto* bevel = new TBevel(parent);
        // Clicks go through the bevel to whatever lies beneath it.
        bevel->setAttribute(Qt::WA_TransparentForMouseEvents);
        return bevel;
    }
    case TControlKind::Panel: {
        auto* panel = new TPanel(parent);
        panel->setAutoFillBackground(true);
        return panel;
    }
    }
    return nullptr;
}

}  // namespace

void BuildControls(TForm& form, std::span<const TLayoutRow> table) {
    // The names view the table's own strings, so nothing is copied. If two rows share a name,
    // later rows find the first.
    std::vector<std::pair<std::string_view, QWidget*>> built;
    for (const TLayoutRow& row : table) {
        QWidget* parent = form.Client();
        if (!row.parent.empty()) {
            const auto found =
                std::find_if(built.begin(), built.end(), [&](const auto& b) { return b.first == row.parent; });
            parent = found == built.end() ? nullptr : found->second;
            if (!parent) {
                qFatal("the layout table's control \"%.*s\" lies on \"%.*s\", which comes nowhere before it",
                       static_cast<int>(row.name.size()), row.name.data(), static_cast<int>(row.parent.size()),
                       row.parent.data());
            }
        }
        QWidget* control = MakeControl(row, parent, form.Scale());
        built.emplace_back(row.name, control);
        // A row without a binding is created all the same.
        if (row.bind && !row.bind(form, control)) {
            qFatal("the layout table's control \"%.*s\" is not of the kind of its member",
                   static_cast<int>(row.name.size()), row.name.data());
        }
        control->setObjectName(ToQString(row.name));
        // The height goes in unscaled, since WindowFont follows the screen's dpi itself; Scaled
        // would enlarge the text twice.
        control->setFont(WindowFont(row.font.face, row.font.height, row.font.bold, row.font.italic));
        QPalette p = control->palette();
        // The row's font colour affects labels only.
        if (row.kind == TControlKind::Label) p.setColor(QPalette::WindowText, ColourOf(row.font.colour, p));
        if (row.background != TColour::Default) p.setColor(QPalette::Window, ColourOf(row.background, p));
        control->setPalette(p);
        // At scale 1.5 a left of 11 becomes 17, as 16.5 rounds away from zero.
        control->move(form.Scaled(row.left), form.Scaled(row.top));
        // Labels keep their designed size until they fit themselves to their text.
        control->resize(form.Scaled(row.width), form.Scaled(row.height));
        // The width is handed over at 96 dpi because FitLabels scales it.
        if (row.kind == TControlKind::Label) form.FitWhenShown(static_cast<QLabel*>(control), row.width);
        // Qt leaves a child hidden if it is added to a parent already visible, unless it is shown
        // explicitly.
        control->show();
    }
}

}  // namespace shell
