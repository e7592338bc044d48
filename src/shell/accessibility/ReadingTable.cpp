/*
 * Gives controls their accessible names and descriptions from a table, row by row, and marks the
 * labels whose texts they absorb as folded. Lookups end the program through qFatal on a bad name,
 * so the loop uses the returned references unchecked. Joined names are a snapshot: a later change
 * of a label's text does not reach them.
 */
#include "shell/accessibility/ReadingTable.h"

#include <QLabel>
#include <QStringList>
#include <QWidget>

#include "shell/accessibility/FoldedLabelAccessible.h"
#include "shell/controls/Label.h"

namespace shell {

namespace {
QString ToQString(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QWidget& ControlNamed(QWidget& window, std::string_view name) {
    auto* control = window.findChild<QWidget*>(ToQString(name));
    if (!control) {
        qFatal("the reading table names \"%.*s\", which the window has no control of", static_cast<int>(name.size()),
               name.data());
    }
    return *control;
}

// Only the forms' own labels can be folded (what a reader sees of Qt's is Qt's).
TLabel& LabelNamed(QWidget& window, std::string_view name) {
    auto* label = qobject_cast<TLabel*>(&ControlNamed(window, name));
    if (!label) {
        qFatal("the reading table folds \"%.*s\", which is not a label of the layout table", static_cast<int>(name.size()), name.data());
    }
    return *label;
}
}  // namespace

void ApplyReading(QWidget& window, std::span<const TReadingRow> table) {
    for (const TReadingRow& row : table) {
        QWidget& control = ControlNamed(window, row.control);
        auto* label = qobject_cast<QLabel*>(&control);
        QStringList texts;
        if (label) texts.append(label->text().simplified());
        for (std::string_view name : row.folded) {
            // Unused slots of the fixed-size array are empty names.
            if (name.empty()) continue;
            TLabel& folded = LabelNamed(window, name);
            texts.append(folded.text().simplified());
            // Folded even when the row gives its own name or the control is a field; the gathered
            // texts then go unused.
            TFoldedLabelAccessible::Fold(folded);
        }
        if (!row.name.empty()) {
            control.setAccessibleName(ToQString(row.name));
        } else if (label) {
            // An empty text would leave a double blank in the join: "Speed", "" and "of light"
            // become "Speed of light".
            texts.removeAll(QString());
            control.setAccessibleName(texts.join(u' '));
        }
        if (!row.description.empty()) control.setAccessibleDescription(ToQString(row.description));
    }
}

}  // namespace shell
