// The window tests run inside one application object on a platform of Qt's
// without a display (offscreen; minimal on Windows),
// with real key and mouse events delivered through the windows.
#include <gtest/gtest.h>

#include "calc/calc.h"
#include "shell/application/Application.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    calc::InitFloatingPoint();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    shell::TApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
