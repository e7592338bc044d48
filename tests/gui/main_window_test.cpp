/*
 * Drives the main window with simulated keys, clicks and menu choices and checks what it then
 * shows. In most tests two texts go into the fields, a trigger asks for the computation, and the
 * outcome is read from the result field or from the fixture's list of error boxes. That list grows
 * through a test, so a later box is found at the next index. The other tests cover focus order,
 * layout, translated texts, start-up states and the ways to exit. Form1 is a global that becomes
 * null when the window is destroyed, so it has to be read afresh after the windows are recreated.
 */
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTranslator>
#include <cstdlib>
#include <stdexcept>

#include "calc/calc.h"
#include "gui_fixture.h"
#include "shell/application/WindowCommands.h"

namespace {

using MainWindow = WindowTest;

// Sets both texts without sending a key or moving the focus, so nothing is computed until the
// caller presses a trigger, and the focus a test has chosen stays where it is.
void Fill(const QString& mass, const QString& acceleration) {
    Form1->Edit1->setText(mass);
    Form1->Edit2->setText(acceleration);
}

// Every way of asking for the computation hands the two field texts to the
// calculation and shows what it gives; the results themselves are the
// calculation's tests.
struct Trigger {
    const char* name;
    // A plain function pointer: the lambdas in the table capture nothing and read Form1 only when
    // pressed, because no window exists yet when the table is built.
    void (*press)();
};

void PrintTo(const Trigger& t, std::ostream* os) { *os << t.name; }

class Triggers : public WindowTest, public ::testing::WithParamInterface<Trigger> {};

TEST_P(Triggers, ShowTheCalculationsForce) {
    for (const auto& [mass, acceleration] : {std::pair{"12.5", "2"}, {"15", "9.8"}, {"-2.5", "5"}, {"0.1", "3"}}) {
        Fill(mass, acceleration);
        GetParam().press();
        EXPECT_EQ(Form1->Rezult->text().toStdString(), calc::ComputeForce(mass, acceleration))
            << mass << " " << acceleration;
    }
    EXPECT_TRUE(boxes.empty());
}

// The focus comes first because Return and Space act on the focused button, while F3 has to work
// from whichever control has the focus.
void FocusAndPress(QWidget* control, Qt::Key key) {
    control->setFocus();
    WindowTest::Key(key);
}

// An open menu is a window of its own, so the second click goes to the menu's window handle with a
// position inside the menu. The assertion comes before it because an unshown menu may have no
// handle yet. A failed assertion leaves only this function, not the test that called it.
void ChooseFromTheFileMenu() {
    QMenuBar* bar = Form1->MainMenu1;
    WindowTest::Click(bar, bar->actionGeometry(Form1->N1->menuAction()).center());
    ASSERT_TRUE(Form1->N1->isVisible());
    QTest::mouseClick(Form1->N1->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      Form1->N1->actionGeometry(Form1->N2).center());
    QApplication::processEvents();
}

INSTANTIATE_TEST_SUITE_P(
    Compute, Triggers,
    ::testing::Values(Trigger{"Button", [] { WindowTest::Click(Form1->BitBtn1); }},
                      Trigger{"F3InAField", [] { FocusAndPress(Form1->Edit1, Qt::Key_F3); }},
                      Trigger{"F3OnTheExitButton", [] { FocusAndPress(Form1->BitBtn2, Qt::Key_F3); }},
                      Trigger{"EnterOnTheButton", [] { FocusAndPress(Form1->BitBtn1, Qt::Key_Return); }},
                      Trigger{"SpaceOnTheButton", [] { FocusAndPress(Form1->BitBtn1, Qt::Key_Space); }},
                      Trigger{"FileMenu", ChooseFromTheFileMenu}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindow, MenuCommandsShowTheirKeys) {
    EXPECT_EQ(Form1->N1->actions().value(0)->shortcut().toString(), "F3");
    EXPECT_EQ(Form1->N3->shortcut().toString(), "F4");
}

TEST_F(MainWindow, ModifiedF3DoesNothing) {
    Fill("2", "3");
    for (Qt::KeyboardModifiers modifiers : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
        Key(Qt::Key_F3, modifiers);
        EXPECT_EQ(Form1->Rezult->text(), "");
    }
    // Plain F3 on the same texts shows that the fields were computable, so the empty results above
    // are due to the modifiers.
    Key(Qt::Key_F3);
    // The leading blank belongs to the result: "6.000000" has eight characters and is filled up to
    // nine, the length of "25.000000".
    EXPECT_EQ(Form1->Rezult->text(), " 6.000000");
}

TEST_F(MainWindow, EnterInAFieldComputesNothingButOnTheButtonItDoes) {
    Fill("2", "3");
    Form1->Edit2->setFocus();
    Key(Qt::Key_Return);
    EXPECT_EQ(Form1->Rezult->text(), "");
    Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Form1->BitBtn1);
    Key(Qt::Key_Return);
    EXPECT_EQ(Form1->Rezult->text(), " 6.000000");
}

TEST_F(MainWindow, TypedTextsAreComputed) {
    Form1->Edit1->setFocus();
    Type("12.5");
    Key(Qt::Key_Tab);
    Type("2");
    Key(Qt::Key_F3);
    // The first field still holds only its own text, so Tab moved the focus before the "2" was
    // typed.
    EXPECT_EQ(Form1->Edit1->text(), "12.5");
    EXPECT_EQ(Form1->Rezult->text(), "25.000000");
}

TEST_F(MainWindow, TabOrderGoesRoundAndArrowsMoveBetweenButtons) {
    Form1->Edit1->setFocus();
    // Starts with the control after Edit1 and ends with Edit1 itself, so five Tabs close the
    // circle. The read-only result field is one of the stops, and the arrow keys below follow the
    // same order.
    const std::vector<QWidget*> order{Form1->Edit2, Form1->BitBtn1, Form1->Rezult, Form1->BitBtn2, Form1->Edit1};
    for (QWidget* expected : order) {
        Key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected) << expected->objectName().toStdString();
    }
    Key(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), Form1->BitBtn2);
    Key(Qt::Key_Down);  // from the last control round to the first
    EXPECT_EQ(QApplication::focusWidget(), Form1->Edit1);
    Form1->BitBtn1->setFocus();
    Key(Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), Form1->Rezult);
    Form1->BitBtn1->setFocus();
    Key(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), Form1->Edit2);
}

TEST_F(MainWindow, ResultFieldIsSelectedByTabAndRefusesTyping) {
    Fill("12.5", "2");
    Key(Qt::Key_F3);
    // Qt selects a line edit's whole text when Tab brings the focus, not on a plain setFocus(), so
    // the test starts one control earlier. With everything selected, an editable field would have
    // been left with just the typed "7".
    Form1->BitBtn1->setFocus();
    Key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Form1->Rezult);
    EXPECT_EQ(Form1->Rezult->selectedText(), "25.000000");
    Type("7");
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Form1->Rezult->text(), "25.000000");
}

TEST_F(MainWindow, ArithmeticErrorShowsOneBoxAndKeepsTheResult) {
    Fill("12.5", "2");
    Key(Qt::Key_F3);
    // The product would be 1e400, beyond the largest double of about 1.8e308. The result 25.000000
    // from the first computation must outlive the error.
    Fill("1e200", "1e200");
    Form1->Edit2->setFocus();
    Key(Qt::Key_F3);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Floating point overflow.");
    EXPECT_EQ(boxes[0].caption, shell::Application->Title());
    EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes[0].buttons, std::vector<QMessageBox::StandardButton>{QMessageBox::Ok});
    EXPECT_TRUE(boxes[0].applicationModal);
    EXPECT_EQ(Form1->Rezult->text(), "25.000000");
    // Afterwards the window is active again with the focus where it was,
    // and the next computation is right.
    EXPECT_TRUE(QTest::qWaitForWindowActive(Form1));
    EXPECT_EQ(QApplication::focusWidget(), Form1->Edit2);
    Fill("2", "3");
    Key(Qt::Key_F3);
    EXPECT_EQ(Form1->Rezult->text(), " 6.000000");
    // Still the one box from the overflow: the computation after it succeeded without a report.
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(MainWindow, InvalidOperationBox) {
    // 1e5120 is beyond even an 80-bit extended number, whose limit is about 1.2e4932. Infinity
    // times zero is an invalid operation in floating-point arithmetic, not an overflow, hence the
    // other message.
    Fill("1e5120", "0");
    Click(Form1->BitBtn1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Invalid floating point operation.");
    EXPECT_EQ(Form1->Rezult->text(), "");
}

TEST_F(MainWindow, MalformedTextShowsOneBox) {
    Fill("12,5", "2");
    Key(Qt::Key_F3);
    ASSERT_EQ(boxes.size(), 1u);
    // It ends in ")", below "." in code, so no "." is added.
    EXPECT_EQ(boxes[0].text, "Маса тіла: «12,5» не є числом (дробову частину відокремлюйте крапкою)");
    EXPECT_EQ(Form1->Rezult->text(), "");
    Fill("5", "");
    Key(Qt::Key_F3);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, "Прискорення: введіть число.");
}

struct MessageCase {
    std::string mass, acceleration, message;
};

// Both texts are printed in quotes so that an empty one or a trailing blank can be seen in a
// failure message.
void PrintTo(const MessageCase& c, std::ostream* os) { *os << '"' << c.mass << "\" x \"" << c.acceleration << '"'; }

class InvalidNumberMessages : public WindowTest, public ::testing::WithParamInterface<MessageCase> {};

// The error box names the field by its label and quotes its text.
TEST_P(InvalidNumberMessages, NameTheFieldAndQuoteItsText) {
    const MessageCase& c = GetParam();
    Form1->Edit1->setText(QString::fromStdString(c.mass));
    Form1->Edit2->setText(QString::fromStdString(c.acceleration));
    // A marker no computation could give: if it is still there afterwards, the error left the
    // result field alone.
    Form1->Rezult->setText(QStringLiteral("kept"));
    Key(Qt::Key_F3);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.toStdString(), c.message);
    EXPECT_EQ(Form1->Rezult->text(), "kept");
}

const std::string kForty(40, '7');
// Each letter takes two bytes in UTF-8, so 41 letters are 82 bytes. A limit counted in bytes would
// cut such a text after 20 letters instead of 40.
std::string Cyrillic(int letters) {
    std::string s;
    for (int i = 0; i < letters; ++i) s += "ж";
    return s;
}

// The cases have no name function, so they are numbered from 0 and their order gives the test
// names. A comma alone does not bring the hint about the decimal point: "12a,5" has one and gets
// the plain message. At the limit, 39 sevens and "x" make 40 characters and are quoted whole,
// while 41 are cut.
INSTANTIATE_TEST_SUITE_P(
    Table, InvalidNumberMessages,
    ::testing::Values(
        MessageCase{"", "2", "Маса тіла: введіть число."}, MessageCase{"   ", "2", "Маса тіла: введіть число."},
        // The report adds no "." after a closing parenthesis.
        MessageCase{"12,5", "2", "Маса тіла: «12,5» не є числом (дробову частину відокремлюйте крапкою)"},
        MessageCase{"-3x", "2", "Маса тіла: «-3x» не є числом."},
        MessageCase{"5", "9.8 ", "Прискорення: «9.8 » не є числом."},
        MessageCase{"5", "", "Прискорення: введіть число."},
        MessageCase{"1,5e,", "2", "Маса тіла: «1,5e,» не є числом (дробову частину відокремлюйте крапкою)"},
        MessageCase{"12a,5", "2", "Маса тіла: «12a,5» не є числом."},
        // Forty characters are quoted, then "…"; characters, not bytes.
        MessageCase{std::string(45, '7') + "x", "2", "Маса тіла: «" + kForty + "…» не є числом."},
        MessageCase{kForty + "x", "2", "Маса тіла: «" + kForty + "…» не є числом."},
        MessageCase{std::string(39, '7') + "x", "2", "Маса тіла: «" + std::string(39, '7') + "x» не є числом."},
        MessageCase{Cyrillic(41), "2", "Маса тіла: «" + Cyrillic(40) + "…» не є числом."}));

TEST_F(MainWindow, ShortcutsWaitWhileTheErrorBoxIsOpen) {
    // F3 pressed inside the box must not start another computation.
    Fill("1e200", "1e200");
    TakeOverErrorBoxes();
    int reports = 0;
    // The handler refers to the local counter, so it is disconnected before the test ends. It only
    // schedules the key presses, which need the box to be the active modal widget, and the last
    // step clicks OK, as the box has to be closed for the test to go on.
    auto connection = QObject::connect(shell::Application, &shell::TApplication::ErrorReportShown, &testScope, [&] {
        ++reports;
        Later([&] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            QTest::keyClick(box->windowHandle(), Qt::Key_F3);
            QTest::keyClick(box->windowHandle(), Qt::Key_F4);
            QApplication::processEvents();
            // The main window may be disabled or merely inactive while the box is open; only both
            // enabled and active at once would be wrong.
            EXPECT_FALSE(Form1->isEnabled() && Form1->isActiveWindow());
            qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
        });
    });
    Key(Qt::Key_F3);
    QObject::disconnect(connection);
    // A computation started by F3 inside the box would overflow too and raise the count to 2. The
    // window still being visible shows that F4 did not close it.
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(Form1->isVisible());
}

TEST_F(MainWindow, LongResultShowsItsBeginning) {
    Fill("1e300", "1");
    Key(Qt::Key_F3);
    EXPECT_EQ(Form1->Rezult->text(), " 1.0E+0300");
    // QLineEdit puts the cursor at the end when its text is set, which would scroll a long result
    // to its tail, so the program has to move it back to the start.
    EXPECT_EQ(Form1->Rezult->cursorPosition(), 0);
}

TEST_F(MainWindow, FieldsHaveNoLengthLimit) {
    // QLineEdit's default limit is 32767 characters; with it, this text of 100001 would be cut.
    const QString digits(100000, u'0');
    Form1->Edit1->setText(digits + "1");
    EXPECT_EQ(Form1->Edit1->text().size(), digits.size() + 1);
}

TEST_F(MainWindow, Layout) {
    // At 96 dpi the table's numbers; elsewhere scaled by the font's height.
    const double dpi = Form1->logicalDpiY() * Form1->devicePixelRatioF();
    // The scale follows the font's height, so it may be up to a tenth off the ratio of the
    // resolutions: at 144 dpi the ratio is 1.5 and 1.35 to 1.65 pass. The sizes below are then
    // measured against the actual scale, to one physical pixel; a client width of 284 gives 426 at
    // scale 1.5.
    const double expected = dpi / 96.0;
    const double scale = Form1->Scale() * Form1->devicePixelRatioF();
    EXPECT_NEAR(scale, expected, 0.1 * expected);
    const auto physical = [&](int logical) { return logical * Form1->devicePixelRatioF(); };
    EXPECT_NEAR(physical(Form1->Client()->width()), 284 * scale, 1.0);
    EXPECT_NEAR(physical(Form1->Client()->height()), 290 * scale, 1.0);
    EXPECT_NEAR(physical(Form1->Edit1->x()), 83 * scale, 1.0);
    EXPECT_NEAR(physical(Form1->Edit1->y()), 51 * scale, 1.0);
    EXPECT_NEAR(physical(Form1->Edit1->width()), 121 * scale, 1.0);
    EXPECT_NEAR(physical(Form1->BitBtn2->y()), 248 * scale, 1.0);
    // The position is the screen's own pixels at every dpi.
    EXPECT_NEAR(physical(Form1->x()), 280, 1.0);
    EXPECT_NEAR(physical(Form1->y()), 111, 1.0);
    EXPECT_EQ(Form1->minimumSize(), Form1->maximumSize());  // a fixed frame
    EXPECT_EQ(Form1->windowTitle(), "Обчислення сили, що діє на тіло");
    EXPECT_EQ(Form1->Label8->text(), "F = m  a");
    EXPECT_EQ(Form1->Label8->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(Form1->Label1->palette().color(QPalette::WindowText), QColor(0, 128, 128));
    EXPECT_TRUE(Form1->Label9->autoFillBackground());
    // The fields and buttons stand above the labels.
    EXPECT_EQ(Form1->Client()->childAt(Form1->Edit1->geometry().topLeft() + QPoint(2, 2)), Form1->Edit1);
    EXPECT_FALSE(Form1->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(Form1->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(Form1->Edit1->accessibleName(), "Маса тіла");
    EXPECT_EQ(Form1->Rezult->accessibleName(), "Сила");
    EXPECT_FALSE(Form1->BitBtn1->icon().isNull());
    EXPECT_TRUE(Form1->BitBtn2->icon().isNull());
}

// Qt's own texts follow the desktop's language (this runs once more with
// LANG=uk_UA.UTF-8); the error box's button reads "OK" in every language.
TEST_F(MainWindow, QtsOwnTextsInTheDesktopsLanguage) {
    const bool ukrainian = QLocale().language() == QLocale::Ukrainian;
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5), Form1->Edit1->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(Form1->Edit1, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    // An action's text holds its key after a tab and marks its mnemonic with "&": "Cu&t", a tab
    // and "Ctrl+X" become "Cut".
    for (QAction* action : menu->actions()) texts << action->text().section(u'\t', 0, 0).remove(u'&');
    menu->close();
    if (ukrainian) {
        for (const char* item : {"Вирізати", "Копіювати", "Вставити", "Виділити все"}) {
            EXPECT_TRUE(texts.contains(QString::fromUtf8(item))) << item << " in " << texts.join(", ").toStdString();
        }
    } else {
        for (const char* item : {"Undo", "Cut", "Copy", "Paste", "Select All"}) {
            EXPECT_TRUE(texts.contains(QString::fromUtf8(item))) << item << " in " << texts.join(", ").toStdString();
        }
    }
    // Scheduled before F3 is pressed, because the button can only be examined while the box is
    // open, and by the time Key returns the box has been dealt with.
    Later([] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->button(QMessageBox::Ok)->text(), "OK");
    });
    Fill("1e200", "1e200");
    Key(Qt::Key_F3);
    ASSERT_EQ(boxes.size(), 1u);
}

#ifdef SILA_PAGE_QT_UK
// The page carries Qt's Ukrainian texts cut to what its program can show:
// the fields' context menu, its control characters and the key names stay,
// the file dialog's texts go.
TEST(PageTranslation, KeepsTheContextsThePageShows) {
    QTranslator full, cut;
    ASSERT_TRUE(full.load(QStringLiteral(SILA_QT_UK)));
    ASSERT_TRUE(cut.load(QStringLiteral(SILA_PAGE_QT_UK)));
    const char* kept[][2] = {{"QLineEdit", "&Paste"},
                             {"QLineEdit", "Select All"},
                             {"QUnicodeControlCharacterMenu", "Insert Unicode control character"},
                             {"QShortcut", "Del"},
                             {"QGuiApplication", "QT_LAYOUT_DIRECTION"}};
    for (const auto& [context, text] : kept) {
        // Checked first because a text absent from both files would give two empty strings, which
        // compare as equal. The translators are loaded but not installed, so each answers from its
        // own file alone.
        EXPECT_FALSE(full.translate(context, text).isEmpty()) << context << " " << text;
        EXPECT_EQ(cut.translate(context, text), full.translate(context, text)) << context << " " << text;
    }
    EXPECT_FALSE(full.translate("QFileDialog", "Open").isEmpty());
    EXPECT_TRUE(cut.translate("QFileDialog", "Open").isEmpty());
}
#endif

TEST_F(MainWindow, StartUpShowStates) {
    shell::ApplyShowState(*Form1, 3);
    QApplication::processEvents();
    EXPECT_TRUE(Form1->isMaximized());
    // Every further state is applied to newly created windows, so that nothing of the previous
    // maximized or minimized state carries over.
    shell::Application->DestroyForms();
    CreateProgramWindows();
    shell::ApplyShowState(*Form1, 7);
    QApplication::processEvents();
    EXPECT_TRUE(Form1->isMinimized());
    shell::ShowWindow(*Form1);  // restoring brings it back
    QApplication::processEvents();
    EXPECT_FALSE(Form1->isMinimized());
    EXPECT_TRUE(Form1->isVisible());
    for (int state : {1, 10}) {
        shell::Application->DestroyForms();
        CreateProgramWindows();
        shell::ApplyShowState(*Form1, state);
        QApplication::processEvents();
        EXPECT_TRUE(Form1->isVisible());
        EXPECT_FALSE(Form1->isMaximized() || Form1->isMinimized());
    }
}

TEST_F(MainWindow, ExitCommandsEndTheEventLoopWithCodeZero) {
    for (int way = 0; way < 4; ++way) {
        // The first way uses the fixture's window. The loop's end destroys it and leaves Form1
        // null, so each later way has to create and activate a new one.
        if (!Form1) {
            CreateProgramWindows();
            Activate(Form1);
        }
        // Scheduled before the loop starts, since RunProgramLoop returns only once the exit
        // command has ended it.
        Later([way] {
            switch (way) {
            case 0: Click(Form1->BitBtn2); break;
            case 1: Key(Qt::Key_F4); break;
            case 2: Form1->close(); break;  // the title bar's close button and Alt+F4
            default: Form1->N3->trigger(); break;
            }
        });
        EXPECT_EQ(RunProgramLoop(), 0) << way;
        EXPECT_EQ(Form1, nullptr);  // destroyed at shutdown
    }
}

}  // namespace
