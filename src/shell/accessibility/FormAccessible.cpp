#include "shell/accessibility/FormAccessible.h"

#include <QLabel>
#include <algorithm>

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

// The texts that describe a dialog: its labels that are shown, have a text
// and label no control, in reading order (top to bottom, then left to right).
QList<QLabel*> DescribingLabels(const QWidget& form) {
    QList<QLabel*> labels;
    for (QLabel* label : form.findChildren<QLabel*>()) {
        if (label->buddy() || label->text().trimmed().isEmpty()) continue;
        if (!label->isVisibleTo(&form) || label->window() != &form) continue;
        labels.append(label);
    }
    const auto place = [&form](const QLabel* label) {
        const QPoint at = label->mapTo(&form, QPoint(0, 0));
        return std::pair(at.y(), at.x());
    };
    std::stable_sort(labels.begin(), labels.end(),
                     [&place](const QLabel* a, const QLabel* b) { return place(a) < place(b); });
    return labels;
}

// Those texts as one, as a browser joins the texts an element is described
// by: each with its blanks collapsed to one, joined by a blank.
QString DescriptionOf(const QList<QLabel*>& labels) {
    QStringList texts;
    for (const QLabel* label : labels) texts.append(label->text().simplified());
    return texts.join(u' ');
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

QString TFormAccessible::text(QAccessible::Text which) const {
    QString own = QAccessibleWidget::text(which);
    if (which != QAccessible::Description || !own.isEmpty() || role() != QAccessible::Dialog) return own;
    return DescriptionOf(DescribingLabels(*widget()));
}

}  // namespace shell
