#include "shell/controls/Fonts.h"

#include <QFontMetricsF>
#include <QStringList>
#include <cmath>
#include <map>

#include "shell/platform/Windows.h"

namespace shell {

QFont WindowFont(std::string_view face, int pixels, bool bold, bool italic) {
    const QString designed = QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size()));
    QFont font;
    if (windows::Active()) {
        font.setFamilies({designed});  // Windows has the designed faces
    } else {
        // The free faces of the same widths stand in for Windows' own.
        static const std::map<std::string_view, QStringList> kFaces = {
            {"MS Sans Serif", {"Liberation Sans", "DejaVu Sans"}},
            {"Times New Roman", {"Liberation Serif", "DejaVu Serif"}},
        };
        const auto found = kFaces.find(face);
        font.setFamilies(found != kFaces.end() ? found->second : QStringList{designed});
    }
    font.setPointSizeF(pixels * 72.0 / 96.0);
    font.setBold(bold);
    font.setItalic(italic);
    // The windows' texts are Ukrainian and Latin words and numbers, laid out
    // letter by letter without kerning, as the designed sizes assume. Scripts
    // that need shaping still get it. Unshaped text also lays out a pasted
    // megabyte several times faster, and start-up reads no shaping tables.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::PreferNoShaping));
    return font;
}

double LayoutScale() {
    const QFont actual = WindowFont("MS Sans Serif", 11);
    QFont designed = actual;
    designed.setPixelSize(11);
    const double designedHeight = QFontMetricsF(designed).height();
    const double actualHeight = QFontMetricsF(actual).height();
    if (designedHeight <= 0 || actualHeight <= 0) return 1.0;
    const double ratio = actualHeight / designedHeight;
    return std::abs(ratio - 1.0) < 0.02 ? 1.0 : ratio;
}

}  // namespace shell
