// What a screen reader sees of a picture box: a picture (not an empty
// panel), with the name and description the form gives it.
#pragma once

#include <QAccessibleWidget>

namespace shell {

class TImage;

class TImageAccessible : public QAccessibleWidget {
public:
    explicit TImageAccessible(TImage* image);

    // Qt's accessibility factory for our picture boxes; installed once by the
    // application object, before anything is asked of them.
    static void InstallFactory();
};

}  // namespace shell
