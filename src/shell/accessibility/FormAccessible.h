// What a screen reader sees of a form: the main window a frame, every other
// form a dialog. A dialog is described by its texts that label no control
// (a statement, an About box's lines), so that a reader speaks them with
// the dialog's title when it opens, as it does for any dialog.
#pragma once

#include <QAccessibleWidget>
#include <QList>

class QLabel;

namespace shell {

class TForm;

class TFormAccessible : public QAccessibleWidget {
public:
    explicit TFormAccessible(TForm* form);

    // Qt's accessibility factory for our forms; installed once by the
    // application object, before anything is asked of them.
    static void InstallFactory();

    QAccessible::Role role() const override;
    QString text(QAccessible::Text which) const override;
};

// The texts that describe a dialog: its labels that are shown, have a text
// and label no control, in reading order (top to bottom, then left to right).
QList<QLabel*> DescribingLabels(const QWidget& form);

// Those texts as one, as a browser joins the texts an element is described
// by: each with its blanks collapsed to one, joined by a blank.
QString DescriptionOf(const QList<QLabel*>& labels);

}  // namespace shell
