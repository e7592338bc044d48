// What a screen reader sees of a label whose text another control carries
// (ApplyReading): nothing to read. It stays in the tree, unnamed and
// invisible, so that no reader speaks its piece of a text a second time.
#pragma once

#include <QAccessibleWidget>

namespace shell {

class TLabel;

class TFoldedLabelAccessible : public QAccessibleWidget {
public:
    explicit TFoldedLabelAccessible(TLabel* label);

    QString text(QAccessible::Text which) const override;
    QAccessible::State state() const override;

    // Marks the label as read with another control; done before a reader
    // asks for it, as Qt keeps the first view of an object it gives out.
    static void Fold(TLabel& label);
    static bool IsFolded(const QObject& object);

    // Qt's accessibility factory for folded labels; installed once by the
    // application object, before anything is asked of them.
    static void InstallFactory();
};

}  // namespace shell
