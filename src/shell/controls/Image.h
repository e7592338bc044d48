// The picture box of the forms.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

namespace shell {

// A picture from the resources, decoded when it is first drawn: at its own
// size from the box's top-left corner (clipped by the box), or stretched to
// fill the box exactly.
class TImage : public QWidget {
    Q_OBJECT
public:
    // `scale` is the form's layout scale, for a picture drawn at its own size.
    TImage(QWidget* parent, QString resource, bool stretch, double scale);
    bool Decoded() const { return !image_.isNull(); }
    const QImage& Picture() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString resource_;
    bool stretch_;
    double scale_;
    QImage image_;
};

}  // namespace shell
