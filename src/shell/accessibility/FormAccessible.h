// What a screen reader sees of a form: the main window a frame, every other
// form a dialog. A dialog is described by its texts that label no control
// (a statement, an About box's lines), so that a reader speaks them with
// the dialog's title when it opens, as it does for any dialog.
#pragma once

#include <QAccessibleWidget>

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

}  // namespace shell
