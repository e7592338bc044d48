/*
 * The first paint loads the picture into image_, which later paints, Decoded() and Picture() then
 * share.
 */
#include "shell/controls/Image.h"

#include <QPainter>
#include <utility>

namespace shell {

TImage::TImage(QWidget* parent, QString resource, bool stretch, double scale)
    : QWidget(parent), resource_(std::move(resource)), stretch_(stretch), scale_(scale) {}

void TImage::paintEvent(QPaintEvent*) {
    // A failed load leaves image_ null, so the next paint tries again.
    if (image_.isNull()) image_.load(resource_);
    QPainter painter(this);
    if (stretch_) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), image_);
    } else {
        painter.drawImage(QRectF(0, 0, image_.width() * scale_, image_.height() * scale_), image_);
    }
}

}  // namespace shell
