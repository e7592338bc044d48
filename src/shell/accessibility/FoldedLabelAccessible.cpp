#include "shell/accessibility/FoldedLabelAccessible.h"

#include <QVariant>

#include "shell/controls/Label.h"

namespace shell {

namespace {
constexpr const char* kFolded = "silaReadWithAnother";

QAccessibleInterface* FoldedLabelFactory(const QString& className, QObject* object) {
    // Asked with our labels' own class before Qt's label is asked for.
    if (className != QLatin1String(TLabel::staticMetaObject.className())) return nullptr;
    auto* label = qobject_cast<TLabel*>(object);
    return label && TFoldedLabelAccessible::IsFolded(*label) ? new TFoldedLabelAccessible(label) : nullptr;
}

bool IsOurs(const QAccessibleInterface* view) { return dynamic_cast<const TFoldedLabelAccessible*>(view) != nullptr; }
}  // namespace

TFoldedLabelAccessible::TFoldedLabelAccessible(TLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

QString TFoldedLabelAccessible::text(QAccessible::Text) const { return {}; }

QAccessible::State TFoldedLabelAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.invisible = true;
    state.focusable = false;
    return state;
}

void TFoldedLabelAccessible::Fold(TLabel& label) {
    label.setProperty(kFolded, true);
    // Qt may have made its own view of the label already (when its text was
    // set): dropped, the next one asked for is ours. Its window is not shown
    // yet, so no reader knows the one dropped.
    if (QAccessibleInterface* seen = QAccessible::queryAccessibleInterface(&label); seen && !IsOurs(seen))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(seen));
}

bool TFoldedLabelAccessible::IsFolded(const QObject& object) { return object.property(kFolded).toBool(); }

void TFoldedLabelAccessible::InstallFactory() {
    static const bool installed = (QAccessible::installFactory(FoldedLabelFactory), true);
    Q_UNUSED(installed);
}

}  // namespace shell
