// The keyboard's menu-bar mode: F10 or Alt alone highlight the main window's
// first bar item, from the main window and from either dialog.
#include <QAccessible>
#include <QMenu>
#include <QSignalSpy>
#include <QStringList>

#include "gui_fixture.h"
#include "shell/frame/MenuBar.h"

namespace {

// Start comes first in each test, since it opens the chosen window and records the focus that
// ExpectModeLeftIn later compares with. Press then sends the keys to whichever window is active at
// that moment, not to the one Start returned.
class MenuKeys : public WindowTest, public ::testing::WithParamInterface<int> {
public:
    // The window the keys are pressed in: 0 the main window, 1 the law
    // statement dialog, 2 the About dialog.
    shell::TForm* Start() {
        switch (GetParam()) {
        case 1: Key(Qt::Key_F1); break;
        case 2: Key(Qt::Key_F5); break;
        default: break;
        }
        shell::TForm* window = GetParam() == 0   ? static_cast<shell::TForm*>(Form1)
                               : GetParam() == 1 ? static_cast<shell::TForm*>(OKBottomDlg)
                                                 : static_cast<shell::TForm*>(AboutBox);
        // Activation arrives through the event loop, so the wait has to come before the focus is
        // read; otherwise focus_ could hold a widget of the window that was active before.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        focus_ = QApplication::focusWidget();
        return window;
    }

    // Keys by name, one after another: "F10", "Alt" (pressed and released
    // alone), "Left", "Right", "Up", "Down", "Return", "Escape", "Space", a
    // character as "=х", and Alt with a character as "Alt+х".
    static void Press(const QString& keys) {
        static const std::map<QString, Qt::Key> kNames = {
            {"F10", Qt::Key_F10},   {"Left", Qt::Key_Left},     {"Right", Qt::Key_Right},   {"Up", Qt::Key_Up},
            {"Down", Qt::Key_Down}, {"Return", Qt::Key_Return}, {"Escape", Qt::Key_Escape}, {"Space", Qt::Key_Space},
            {"F3", Qt::Key_F3},     {"Tab", Qt::Key_Tab},
        };
        for (const QString& name : keys.split(u' ', Qt::SkipEmptyParts)) {
            // Looked up again for each name, because the key before it may have activated another
            // window.
            QWindow* window = QApplication::activeWindow()->windowHandle();
            if (name == "Alt") {
                // Nothing comes between press and release, which makes this Alt alone. The release
                // still carries the Alt modifier, as the key is held until that moment.
                QTest::keyPress(window, Qt::Key_Alt);
                QTest::keyRelease(window, Qt::Key_Alt, Qt::AltModifier);
            } else if (name.startsWith("Alt+")) {
                // The character travels in the event's text and not in its key code, so "Alt+ф"
                // and "Alt+x" take the same path. mid(4) cuts off "Alt+" and leaves "ф".
                QTest::sendKeyEvent(QTest::Press, window, Qt::Key_unknown, name.mid(4), Qt::AltModifier);
                QTest::sendKeyEvent(QTest::Release, window, Qt::Key_unknown, name.mid(4), Qt::AltModifier);
            } else if (name.startsWith(u'=')) {
                QTest::sendKeyEvent(QTest::Press, window, Qt::Key_unknown, name.mid(1), Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, window, Qt::Key_unknown, name.mid(1), Qt::NoModifier);
            } else {
                const auto found = kNames.find(name);
                // A misspelt name fails the test and drops the keys after it, so it can't pass as
                // a key that did nothing.
                if (found == kNames.end()) {
                    ADD_FAILURE() << "no key called " << name.toStdString();
                    return;
                }
                QTest::keyClick(window, found->second);
            }
            // Lets each key take full effect, such as a drop-down opening, before the next one is
            // sent.
            QApplication::processEvents();
        }
    }

    // Menu-bar mode is off, nothing is open, and the window that had the keys
    // has them again, with the focus where it was.
    void ExpectModeLeftIn(QWidget* window) {
        // The bar belongs to Form1 whichever window the keys were pressed in, so the mode is asked
        // of Form1 while the activation is asked of the window passed in.
        EXPECT_FALSE(Form1->MainMenu1->InMenuMode());
        EXPECT_FALSE(Form1->N1->isVisible());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        EXPECT_EQ(QApplication::focusWidget(), focus_);
    }

private:
    QWidget* focus_ = nullptr;
};

// Six pairs of entering and leaving run one after another in the same window, so each pair starts
// from the state that ExpectModeLeftIn has just confirmed.
TEST_P(MenuKeys, F10AndAltAloneHighlightTheFirstItemWithoutOpeningIt) {
    shell::TForm* window = Start();
    for (const char* enter : {"F10", "Alt"}) {
        for (const char* leave : {"F10", "Alt", "Escape"}) {
            Press(enter);
            EXPECT_EQ(Form1->MainMenu1->Highlighted(), Form1->N1->menuAction()) << enter;
            EXPECT_FALSE(Form1->N1->isVisible()) << enter;
            // With a dialog as the start window, the highlight appears in the main window while
            // the dialog stays active.
            EXPECT_TRUE(window->isActiveWindow());
            Press(leave);
            ExpectModeLeftIn(window);
        }
    }
}

TEST_P(MenuKeys, LeftAndRightMoveAlongTheBarAndWrap) {
    Start();
    // The items in bar order. The highlight goes 0, 1, 2, then wraps to 0, and Left from 0 wraps
    // back to 2.
    const QList<QAction*> bar{Form1->N1->menuAction(), Form1->N5, Form1->N4};
    Press("F10 Right");
    EXPECT_EQ(Form1->MainMenu1->Highlighted(), bar[1]);
    Press("Right");
    EXPECT_EQ(Form1->MainMenu1->Highlighted(), bar[2]);
    Press("Right");
    EXPECT_EQ(Form1->MainMenu1->Highlighted(), bar[0]);
    Press("Left");
    EXPECT_EQ(Form1->MainMenu1->Highlighted(), bar[2]);
    EXPECT_FALSE(Form1->N1->isVisible());
    Press("Escape");
}

TEST_P(MenuKeys, ALetterWithoutAnAccessKeyDoesNothing) {
    shell::TForm* window = Start();
    // Two ways for a character to leak are watched: the spy counts triggers of N3, and the text of
    // Edit1 shows whether anything was typed into the field.
    QSignalSpy exits(Form1->N3, &QAction::triggered);
    const QString before = Form1->Edit1->text();
    Press("F10 =х =x =1 Space");  // Space opens the highlighted drop-down...
    EXPECT_TRUE(Form1->N1->isVisible());
    Press("Escape Escape");  // ...Escape closes it, and leaves the bar
    EXPECT_EQ(exits.count(), 0);
    EXPECT_EQ(Form1->Edit1->text(), before);
    ExpectModeLeftIn(window);
}

TEST_P(MenuKeys, DownOpensTheDropDownAndEscapeGoesBackToTheBar) {
    shell::TForm* window = Start();
    Press("F10 Down");
    ASSERT_TRUE(Form1->N1->isVisible());
    // Opening with Down also selects the first entry, which is why "F10 Down Return" can run it
    // without a further key.
    EXPECT_EQ(Form1->N1->activeAction(), Form1->N2);
    Press("Escape");
    EXPECT_FALSE(Form1->N1->isVisible());
    EXPECT_EQ(Form1->MainMenu1->Highlighted(), Form1->N1->menuAction());
    // Return opens the drop-down when the highlighted item has one; on an item without one it runs
    // the command.
    Press("Return");
    EXPECT_TRUE(Form1->N1->isVisible());
    Press("Escape Escape");
    ExpectModeLeftIn(window);
}

TEST_P(MenuKeys, ADropDownEntryRunsAndTheKeysGoBack) {
    shell::TForm* window = Start();
    Form1->Edit1->setText("2");
    Form1->Edit2->setText("3");
    Press("F10 Down Return");  // File > Compute
    // 2 times 3, shown with a leading space and six decimals; the space is part of the expected
    // text.
    EXPECT_EQ(Form1->Rezult->text(), " 6.000000");
    ExpectModeLeftIn(window);
}

TEST_P(MenuKeys, RightFromTheDropDownReachesTheBarCommands) {
    Start();
    // Right inside the drop-down closes it and moves the highlight from N1 to its neighbour N5,
    // still in menu-bar mode.
    Press("F10 Down Right");
    EXPECT_FALSE(Form1->N1->isVisible());
    EXPECT_EQ(Form1->MainMenu1->Highlighted(), Form1->N5);
    Press("Right Return");  // "Про програму"
    EXPECT_FALSE(Form1->MainMenu1->InMenuMode());
    EXPECT_TRUE(QTest::qWaitForWindowActive(AboutBox));
    // These keys go to the About dialog, which is active by now, yet they move the highlight in
    // the main window's bar. Both dialogs are then open together.
    Press("F10 Right Return");  // "Другий закон Ньютона", now from the About dialog
    EXPECT_TRUE(QTest::qWaitForWindowActive(OKBottomDlg));
    EXPECT_TRUE(AboutBox->isVisible());
}

TEST_P(MenuKeys, AltWithALetterNeverTypes) {
    Start();
    Form1->Edit1->setText("12");
    Form1->Edit1->setFocus();
    // Start may have left a dialog active, so the main window is brought back before typing. The
    // parameter then decides only which dialog, if either, is open as well.
    Activate(Form1);
    Press("Alt+x Alt+ф Alt+X Alt+1");
    EXPECT_EQ(Form1->Edit1->text(), "12");
    EXPECT_FALSE(Form1->MainMenu1->InMenuMode());
    EXPECT_FALSE(Form1->N1->isVisible());
    // A plain character must still arrive: it goes in at the end of "12" and gives "123", so the
    // field was able to take text all along.
    Press("=3");
    EXPECT_EQ(Form1->Edit1->text(), "123");
}

TEST_P(MenuKeys, ShortcutsWaitWhileTheBarHasTheKeys) {
    shell::TForm* window = Start();
    Form1->Edit1->setText("2");
    Form1->Edit2->setText("3");
    // A leaking F3 would put the product into Rezult, and a leaking Tab would move the focus,
    // which ExpectModeLeftIn notices after Escape.
    Press("F10 F3 Tab");
    EXPECT_EQ(Form1->Rezult->text(), "");
    EXPECT_TRUE(Form1->MainMenu1->InMenuMode());
    Press("Escape");
    ExpectModeLeftIn(window);
}

TEST_P(MenuKeys, AClickLeavesTheMode) {
    shell::TForm* window = Start();
    Press("F10");
    // For parameters 1 and 2 the click lands in the dialog, not in the window that holds the bar.
    Click(window->Client(), QPoint(2, 2));
    EXPECT_FALSE(Form1->MainMenu1->InMenuMode());
}

// What a screen reader is told of the bar's items: the highlighted one is
// focused and selected while the bar has the keys, the one whose drop-down
// is open stays selected while the drop-down has the focus.
TEST_P(MenuKeys, TheHighlightedItemIsTheAccessibleFocus) {
    Start();
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(Form1->MainMenu1);
    ASSERT_TRUE(bar);
    // Asserted, because the lines below index the children directly.
    ASSERT_EQ(bar->childCount(), 3);
    // Gives three characters an item in bar order: F focused, S selected, E expanded, and a dash
    // for each state that is off. "-SE --- ---" is a first item with its drop-down open and the
    // focus inside it.
    const auto states = [bar] {
        QStringList shown;
        for (int i = 0; i < bar->childCount(); ++i) {
            const QAccessible::State state = bar->child(i)->state();
            shown.append(QString(state.focused ? "F" : "-") + (state.selected ? "S" : "-") +
                         (state.expanded ? "E" : "-"));
        }
        return shown.join(u' ');
    };
    EXPECT_EQ(bar->child(0)->text(QAccessible::Name), "Файл");
    EXPECT_EQ(bar->child(0)->role(), QAccessible::MenuItem);
    // The drop-down hangs below its bar item in the accessible tree, as that item's own child.
    EXPECT_EQ(bar->child(0)->child(0)->object(), Form1->N1);
    EXPECT_EQ(bar->child(2)->text(QAccessible::Name), "Про програму");
    EXPECT_EQ(states(), "--- --- ---");
    Press("F10");
    EXPECT_EQ(states(), "FS- --- ---");
    Press("Right");
    EXPECT_EQ(states(), "--- FS- ---");
    Press("Left Down");
    EXPECT_EQ(states(), "-SE --- ---");
    Press("Escape");
    EXPECT_EQ(states(), "FS- --- ---");
    Press("Escape");
    EXPECT_EQ(states(), "--- --- ---");
}

TEST(MenuBarAccessKeys, ItemTextsAsShownAndRead) {
    EXPECT_EQ(shell::AccessKey("Ви&хід"), u'х');
    // A doubled ampersand is a literal one, so it is skipped as a pair and the marker is the
    // single one before "more".
    EXPECT_EQ(shell::AccessKey("Tools && &more"), u'm');
    EXPECT_TRUE(shell::AccessKey("Plain && simple").isNull());
    EXPECT_EQ(shell::TextWithoutAccessKey("Ви&хід"), "Вихід");
    EXPECT_EQ(shell::TextWithoutAccessKey("Tools && &more"), "Tools & more");
    // An ampersand with no character after it marks nothing and stays in the text.
    EXPECT_EQ(shell::TextWithoutAccessKey("end&"), "end&");
}

TEST(MenuBarAccessKeys, FoundByTheLetterAfterTheAmpersand) {
    shell::TMenuBar bar(nullptr);
    QAction* file = bar.addAction("&Файл");
    QAction* tools = bar.addAction("Tools && &more");
    bar.addAction("Plain");
    EXPECT_EQ(bar.ItemForAccessKey(u'ф'), file);
    // Upper and lower case find the same item, for Cyrillic as well.
    EXPECT_EQ(bar.ItemForAccessKey(u'Ф'), file);
    EXPECT_EQ(bar.ItemForAccessKey(u'm'), tools);
    // The space follows "&&" in the second item; taking the second ampersand of the pair for a
    // marker would wrongly find it.
    EXPECT_EQ(bar.ItemForAccessKey(u' '), nullptr);
    // "Plain" has no marker, and its first letter doesn't stand in for one.
    EXPECT_EQ(bar.ItemForAccessKey(u'p'), nullptr);
}

// The values are the ones Start switches on. The returned strings become part of the test names,
// so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(FromEachWindow, MenuKeys, ::testing::Values(0, 1, 2), [](const auto& info) {
    return std::string(info.param == 0 ? "MainWindow" : info.param == 1 ? "LawDialog" : "AboutDialog");
});

}  // namespace
