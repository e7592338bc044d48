// The window fonts and the layout scale of the screen.
#pragma once

#include <QFont>
#include <string_view>

namespace shell {

// The window fonts by their designed names, mapped onto the fonts of this
// desktop: "MS Sans Serif" is drawn with Liberation Sans and "Times New
// Roman" with Liberation Serif (metric-compatible), DejaVu where those are
// missing. `pixels` is the character height at 96 dpi; the font scales with
// the screen's logical dpi.
QFont WindowFont(std::string_view face, int pixels, bool bold = false, bool italic = false);

// The ratio of the window font's text height on this screen to its height
// at 96 dpi: the factor by which layouts designed at 96 dpi are scaled.
double LayoutScale();

}  // namespace shell
