#include "shell/accessibility/FormAccessible.h"

#include "shell/frame/Form.h"

namespace shell {

namespace {
QAccessibleInterface* FormFactory(const QString& className, QObject* object) {
    auto* form = qobject_cast<TForm*>(object);
    // Asked first with the object's own class; the form's subclasses (the
    // program's windows) are forms too.
    if (!form || className != QLatin1String(object->metaObject()->className())) return nullptr;
    return new TFormAccessible(form);
}
}  // namespace

TFormAccessible::TFormAccessible(TForm* form) : QAccessibleWidget(form, QAccessible::Dialog) {}

void TFormAccessible::InstallFactory() {
    static const bool installed = (QAccessible::installFactory(FormFactory), true);
    Q_UNUSED(installed);
}

// Asked each time: a form learns that it is the main window when the
// application adds it, after a reader may have asked for it.
QAccessible::Role TFormAccessible::role() const {
    const auto* form = static_cast<const TForm*>(widget());
    return form->IsMainWindow ? QAccessible::Window : QAccessible::Dialog;
}

}  // namespace shell
