/*
 * Reports picture boxes to screen readers as graphics, through a factory that returns null for
 * other objects so that Qt can try its remaining factories.
 */
#include "shell/accessibility/ImageAccessible.h"

#include "shell/controls/Image.h"

namespace shell {

namespace {
QAccessibleInterface* ImageFactory(const QString& className, QObject* object) {
    if (className != QLatin1String(TImage::staticMetaObject.className())) return nullptr;
    auto* image = qobject_cast<TImage*>(object);
    return image ? new TImageAccessible(image) : nullptr;
}
}  // namespace

TImageAccessible::TImageAccessible(TImage* image) : QAccessibleWidget(image, QAccessible::Graphic) {}

void TImageAccessible::InstallFactory() {
    // The static runs its initialiser once, so repeated calls install one factory.
    static const bool installed = (QAccessible::installFactory(ImageFactory), true);
    Q_UNUSED(installed);
}

}  // namespace shell
