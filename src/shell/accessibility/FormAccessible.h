// What a screen reader sees of a form: the main window a frame, every other
// form a dialog. A reader speaks a dialog's texts that label no control
// (a statement, an About box's lines) with its title when it opens; a
// window's reading table (ReadingTable.h) gives them as a sighted reader
// takes them, each once.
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
};

}  // namespace shell
