// The application object: the title, the error report and the guard of
// last resort.
#include <stdexcept>

#include "gui_fixture.h"
#include "shell/application/Application.h"
#include "shell/frame/Form.h"
#include "shell/platform/Web.h"

namespace {

struct TitleCase {
    const char* path;
    bool windows;
    const char* title;
};

TEST(ApplicationTitle, FromTheProgramFile) {
    const TitleCase cases[] = {
        {"C:\\Apps\\FORCE.EXE", true, "Force"},
        {"force.old.exe", true, "force"},
        {"calc", false, "calc"},
        {"/usr/bin/sila", false, "sila"},
        {"/opt/x.y/SILA", false, "Sila"},
        {"D:\\ДОК\\СИЛА.EXE", true, "Сила"},
        {"/home/a.b/prog", false, "prog"},
        {"C:\\a\\b.c\\d", false, "C:\\a\\b"},
    };
    for (const TitleCase& c : cases) {
        EXPECT_EQ(shell::TitleFromProgramPath(QString::fromUtf8(c.path), c.windows), QString::fromUtf8(c.title))
            << c.path;
    }
}

// Screen pixels to Qt's units, for the designed place of a window and a
// centred one alike: the nearest point, halves away from zero.
TEST(ScreenPixels, ToQtUnitsAt144Dpi) {
    struct Case {
        QPoint pixels;
        double ratio;
        QPoint units;
    };
    const Case cases[] = {
        {{280, 111}, 1.5, {187, 74}},  // the main window's place: 186.67 and 74
        {{1, 2}, 1.5, {1, 1}},         // 0.67 and 1.33
        {{3, 5}, 2.0, {2, 3}},         // halves: 1.5 and 2.5 go up
        {{-3, 0}, 2.0, {-2, 0}},       // and away from zero below it
        {{280, 111}, 1.0, {280, 111}},
    };
    for (const Case& c : cases) EXPECT_EQ(shell::ToQtUnits(c.pixels, c.ratio), c.units) << c.ratio;
}

// A page's screen is what the device shows: a window that would not lie
// wholly on it is moved as little as needed, its title bar on the screen
// first where the window is larger.
TEST(PageScreen, WindowsAreMovedOntoItAsLittleAsNeeded) {
    struct Case {
        QRect frame, screen;
        QPoint corner;
    };
    const QRect phone(0, 0, 390, 844);
    const Case cases[] = {
        {{280, 111, 290, 200}, {0, 0, 1024, 768}, {280, 111}},  // fits: stays at its designed place
        {{280, 111, 290, 200}, phone, {100, 111}},              // too far right: only x changes
        {{234, 396, 324, 500}, phone, {66, 344}},               // a dialog centred on a wider screen
        {{-20, -5, 100, 100}, phone, {0, 0}},                   // off the top left
        {{50, 50, 500, 900}, phone, {0, 0}},                    // larger than the screen: corner on it
        {{300, 20, 200, 100}, {10, 20, 400, 300}, {210, 20}},   // a screen not at the origin
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shell::web::PlaceInView(c.frame, c.screen), c.corner) << c.frame.x() << "," << c.frame.y();
    }
}

TEST(ErrorReport, FinalPointRule) {
    const std::pair<const char*, const char*> cases[] = {
        {"Floating point overflow", "Floating point overflow."},
        {"Done.", "Done."},
        {"Stop!", "Stop!"},
        {"(x)", "(x)"},
        {"a,", "a,"},
        {"a-", "a-"},
        {"a ", "a "},
        {"Why?", "Why?."},
        {"Note:", "Note:."},
        {"a/", "a/."},
        {"x1", "x1."},
        {"число", "число."},
        {"", ""},
    };
    for (const auto& [message, shown] : cases) {
        EXPECT_EQ(shell::WithFinalPoint(QString::fromUtf8(message)), QString::fromUtf8(shown)) << message;
    }
}

using Guard = WindowTest;

// An object whose event handling fails, outside any command's guard.
class Failing : public QObject {
protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) throw std::runtime_error("Не вдалося");
        return QObject::event(e);
    }
};

TEST_F(Guard, AnErrorEscapingEventHandlingIsReportedOnceAndTheProgramGoesOn) {
    Failing failing;
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&failing, &event);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Не вдалося.");
    EXPECT_EQ(boxes[0].caption, shell::Application->Title());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    Form1->Edit1->setText("2");
    Form1->Edit2->setText("3");
    Key(Qt::Key_F3);
    EXPECT_EQ(Form1->Rezult->text(), " 6.000000");
    EXPECT_EQ(boxes.size(), 1u);
}

}  // namespace
