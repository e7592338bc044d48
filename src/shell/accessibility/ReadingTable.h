// What a screen reader is given of texts that a sighted reader takes
// together: a sentence broken over several labels, a formula drawn in
// pieces, a field with its symbol and unit beside it. A window says so in a
// table of data, applied by one helper; what the window shows is unchanged.
#pragma once

#include <array>
#include <span>
#include <string_view>

class QWidget;

namespace shell {

// One text as a reader gets it. `control` carries it: a label, named by
// `name` or, where that is empty, by its own text and the texts of `folded`
// joined in table order (blanks collapsed); or a field, described by
// `description` (its name stays its own). The labels in `folded` are read
// with it and are left out of what readers see.
struct TReadingRow {
    std::string_view control;
    std::string_view name = {};
    std::string_view description = {};
    std::array<std::string_view, 6> folded = {};
};

// Applies the table to the controls of the window (found by their names)
// before a reader has asked for them. A name the window has no control of is
// a fault of the program: it stops at start-up, naming it.
void ApplyReading(QWidget& window, std::span<const TReadingRow> table);

}  // namespace shell
