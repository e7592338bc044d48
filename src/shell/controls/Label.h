// The label of the forms: Qt's label under a class of its own, so that what
// a screen reader sees of it can be ours where a window asks (a label read
// with another control: FoldedLabelAccessible), and Qt's everywhere else.
#pragma once

#include <QLabel>

namespace shell {

class TLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
};

}  // namespace shell
