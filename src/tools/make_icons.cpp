// Build-time helper: writes the program icon at the sizes of the desktop's
// icon theme, all from the one 32 x 32 source picture. Larger sizes keep the
// picture's pixels square and sharp; smaller ones are smoothed.
//   make_icons OUTPUT_FOLDER NAME SIZE...
#include <QDir>
#include <QImage>
#include <cstdio>
#include <cstdlib>

#include "MAINICON.xpm"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: make_icons OUTPUT_FOLDER NAME SIZE...\n");
        return 2;
    }
    const QImage source(MAINICON);
    if (source.isNull()) return 1;
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size <= 0) return 2;
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(size);
        QDir().mkpath(folder);
        const auto mode = size >= source.width() ? Qt::FastTransformation : Qt::SmoothTransformation;
        const QImage icon =
            source.convertToFormat(QImage::Format_ARGB32).scaled(size, size, Qt::IgnoreAspectRatio, mode);
        if (!icon.save(QStringLiteral("%1/%2.png").arg(folder, QString::fromLocal8Bit(argv[2])), "PNG")) return 1;
    }
    return 0;
}
