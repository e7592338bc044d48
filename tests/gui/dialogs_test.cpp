#include <QAccessible>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QScreen>

#include "gui_fixture.h"
#include "shell/application/WindowCommands.h"
#include "shell/controls/Image.h"
#include "sila_version.h"

namespace {

using Dialogs = WindowTest;

// The whole frame is centred, title bar and borders included, not just the client area. A window
// larger than the screen gets 0 instead of a negative corner, which keeps its title bar reachable.
// Division drops the half: a frame 301 wide on a screen 800 wide starts at 249.
QPoint CentredOnPrimaryScreen(const QWidget* w) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QSize whole = w->frameGeometry().size();
    return {std::max(0, (screen.width() - whole.width()) / 2), std::max(0, (screen.height() - whole.height()) / 2)};
}

TEST_F(Dialogs, CreatedHiddenAfterTheMainWindow) {
    ASSERT_NE(OKBottomDlg, nullptr);
    ASSERT_NE(AboutBox, nullptr);
    EXPECT_FALSE(OKBottomDlg->isVisible());
    EXPECT_FALSE(AboutBox->isVisible());
    EXPECT_EQ(shell::Application->MainForm(), Form1);
    const auto& forms = shell::Application->Forms();
    // The size is asserted, not just expected, because the next lines index the list. The order is
    // that of creation, with the main window first.
    ASSERT_EQ(forms.size(), 3u);
    EXPECT_EQ(forms[1], OKBottomDlg);
    EXPECT_EQ(forms[2], AboutBox);
}

TEST_F(Dialogs, F1TwiceShowsOneLawDialogCentred) {
    Key(Qt::Key_F1);
    ASSERT_TRUE(QTest::qWaitForWindowActive(OKBottomDlg));
    // This second F1 reaches the dialog, which is now the active window, so the dialog has to
    // answer the key as well.
    Key(Qt::Key_F1);
    int shown = 0;
    // The windows are counted by title among all top-level widgets, since a second copy would not
    // show through the one global pointer.
    for (QWidget* w : QApplication::topLevelWidgets())
        shown += w->isVisible() && w->windowTitle() == "Другий закон Ньютона";
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(OKBottomDlg->isActiveWindow());
    EXPECT_EQ(OKBottomDlg->frameGeometry().topLeft(), CentredOnPrimaryScreen(OKBottomDlg));
    EXPECT_EQ(QApplication::focusWidget(), OKBottomDlg->OKBtn);
    EXPECT_TRUE(Form1->isEnabled());  // modeless
}

TEST_F(Dialogs, AMovedDialogComesBackWhereItWas) {
    Key(Qt::Key_F5);
    ASSERT_TRUE(QTest::qWaitForWindowActive(AboutBox));
    // A place well off the centre, so that centring the dialog again at its second opening would
    // be noticed. Both move() and pos() measure from the frame's corner, so the two values compare
    // directly.
    AboutBox->move(17, 23);
    Click(AboutBox->OKButton);
    EXPECT_FALSE(AboutBox->isVisible());
    Activate(Form1);
    Key(Qt::Key_F5);
    ASSERT_TRUE(QTest::qWaitForWindowActive(AboutBox));
    EXPECT_EQ(AboutBox->pos(), QPoint(17, 23));
}

TEST_F(Dialogs, EnterAndSpaceHideEscapeDoesNot) {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        Key(Qt::Key_F1);
        ASSERT_TRUE(QTest::qWaitForWindowActive(OKBottomDlg));
        // Escape comes first, while the dialog is still open: after the closing key there would be
        // nothing left for it to leave visible.
        Key(Qt::Key_Escape);
        EXPECT_TRUE(OKBottomDlg->isVisible());
        // Neither key may take the focus from the button, because the Return or Space that follows
        // acts on the focused widget.
        Key(Qt::Key_Tab);
        Key(Qt::Key_Right);
        EXPECT_EQ(QApplication::focusWidget(), OKBottomDlg->OKBtn);
        Key(key);
        EXPECT_FALSE(OKBottomDlg->isVisible());
        // The main window is active again.
        EXPECT_TRUE(QTest::qWaitForWindowActive(Form1));
    }
}

TEST_F(Dialogs, TitleBarCloseHidesAndTheProgramGoesOn) {
    Key(Qt::Key_F5);
    ASSERT_TRUE(QTest::qWaitForWindowActive(AboutBox));
    AboutBox->close();  // the title bar's close button and Alt+F4
    QApplication::processEvents();
    EXPECT_FALSE(AboutBox->isVisible());
    EXPECT_TRUE(Form1->isVisible());
    // The dialog is hidden, not destroyed: the global becomes null once the windows are gone, as
    // the F4 test shows for the law dialog.
    EXPECT_NE(AboutBox, nullptr);
}

TEST_F(Dialogs, BothAtOnceEachHiddenByItsOwnOk) {
    Key(Qt::Key_F1);
    ASSERT_TRUE(QTest::qWaitForWindowActive(OKBottomDlg));
    Key(Qt::Key_F5);
    ASSERT_TRUE(QTest::qWaitForWindowActive(AboutBox));
    EXPECT_TRUE(OKBottomDlg->isVisible());
    // Click sends the mouse to the widget's own window, so the law dialog can be dismissed
    // although the about box is the active one.
    Click(OKBottomDlg->OKBtn);
    EXPECT_FALSE(OKBottomDlg->isVisible());
    EXPECT_TRUE(AboutBox->isVisible());
    Click(AboutBox->OKButton);
    EXPECT_FALSE(AboutBox->isVisible());
}

TEST_F(Dialogs, MainCommandsWorkFromADialog) {
    Form1->Edit1->setText("2");
    Form1->Edit2->setText("3");
    Key(Qt::Key_F1);
    ASSERT_TRUE(QTest::qWaitForWindowActive(OKBottomDlg));
    // F3 is pressed in the dialog but calculates from the main window's fields: 2 times 3, shown
    // with a leading blank.
    Key(Qt::Key_F3);
    EXPECT_EQ(Form1->Rezult->text(), " 6.000000");
    Key(Qt::Key_F5);
    ASSERT_TRUE(QTest::qWaitForWindowActive(AboutBox));
    EXPECT_TRUE(OKBottomDlg->isVisible());
}

TEST_F(Dialogs, F4FromADialogEndsTheProgram) {
    // The keys are queued before the loop starts and run inside it. Should the ASSERT fail, only
    // this function ends; the watchdog then stops the loop after five seconds.
    Later([] {
        Key(Qt::Key_F1);
        ASSERT_TRUE(QTest::qWaitForWindowActive(OKBottomDlg));
        // F4 goes to the program's loop as it is: on Windows, Qt's loop can
        // miss an exit asked inside events handled here, from the test.
        QTest::keyClick(OKBottomDlg->windowHandle(), Qt::Key_F4);
    });
    // 0 is the program's own exit; the watchdog would end the loop with 1.
    EXPECT_EQ(RunProgramLoop(), 0);
    EXPECT_EQ(OKBottomDlg, nullptr);
    EXPECT_EQ(Form1, nullptr);
}

TEST_F(Dialogs, PicturesAreDecodedWhenFirstDrawn) {
    EXPECT_FALSE(OKBottomDlg->Image1->Decoded());
    EXPECT_FALSE(OKBottomDlg->Image2->Decoded());
    EXPECT_FALSE(AboutBox->ProgramIcon->Decoded());
    Key(Qt::Key_F1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(OKBottomDlg));
    // Paints at once, so that the pictures have been drawn before they are looked at.
    OKBottomDlg->repaint();
    EXPECT_EQ(OKBottomDlg->Image1->Picture().size(), QSize(110, 129));
    EXPECT_EQ(OKBottomDlg->Image2->Picture().size(), QSize(46, 42));
    // Drawing one dialog must not decode the picture of the other, which has not been opened.
    EXPECT_FALSE(AboutBox->ProgramIcon->Decoded());
    Key(Qt::Key_F5);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(AboutBox));
    AboutBox->repaint();
    // This is the picture's own size in pixels; the control that shows it is designed as 65 by 87,
    // as Layouts checks.
    EXPECT_EQ(AboutBox->ProgramIcon->Picture().size(), QSize(131, 209));
}

// The page carries the dialogs' pictures as PNG: the very pixels the desktop
// decodes from its JPEG pictures.
TEST(Pictures, ThePagesPicturesAreTheDesktopsPixels) {
    for (const char* name : {"portrait", "formula", "about-portrait"}) {
        SCOPED_TRACE(name);
        const QImage desktop(QStringLiteral(SILA_RESOURCES "/%1.jpg").arg(QLatin1String(name)));
        const QImage page(QStringLiteral(SILA_RESOURCES "/web/%1.png").arg(QLatin1String(name)));
        // Two null images compare equal, so without these checks a pair of unreadable files would
        // pass.
        ASSERT_FALSE(desktop.isNull());
        ASSERT_FALSE(page.isNull());
        // Images of different formats do not compare as equal pixels, and the two decoders may
        // choose different ones, so both are brought to RGB32 first.
        EXPECT_EQ(page.convertToFormat(QImage::Format_RGB32), desktop.convertToFormat(QImage::Format_RGB32));
    }
}

TEST_F(Dialogs, LabelsFitTheirTextWhenFirstShown) {
    // A dialog that has not been opened keeps its labels at their designed size.
    EXPECT_EQ(AboutBox->Copyright->size(), QSize(AboutBox->Scaled(228), AboutBox->Scaled(13)));
    Key(Qt::Key_F5);
    ASSERT_TRUE(QTest::qWaitForWindowActive(AboutBox));
    for (QLabel* label : {AboutBox->Copyright, AboutBox->ProductName, AboutBox->Label4}) {
        EXPECT_EQ(label->size(), label->sizeHint()) << label->text().toStdString();
    }
    // The main window is shown as it is created: its labels fit at once.
    EXPECT_EQ(Form1->Label2->size(), Form1->Label2->sizeHint());
    // The formula's double blank is widened to the designed width where the font is narrower.
    EXPECT_GE(Form1->Label8->width(), Form1->Scaled(147) - 1);
}

TEST_F(Dialogs, Layouts) {
    const double dpr = OKBottomDlg->devicePixelRatioF();
    // Widget sizes are in Qt's units; multiplied by the device's ratio they are device pixels, and
    // so is the designed size times this scale. The tolerance of one pixel allows for rounding: at
    // a scale of 1.25 and a ratio of 1, 335 becomes 418.75, and a width of 418 or 419 passes.
    const double scale = OKBottomDlg->Scale() * dpr;
    EXPECT_NEAR(OKBottomDlg->Client()->width() * dpr, 335 * scale, 1.0);
    EXPECT_NEAR(OKBottomDlg->Client()->height() * dpr, 214 * scale, 1.0);
    EXPECT_NEAR(AboutBox->Client()->width() * dpr, 315 * scale, 1.0);
    EXPECT_NEAR(AboutBox->Client()->height() * dpr, 232 * scale, 1.0);
    EXPECT_NEAR(AboutBox->ProgramIcon->width() * dpr, 65 * scale, 1.0);
    EXPECT_NEAR(AboutBox->ProgramIcon->height() * dpr, 87 * scale, 1.0);
    // The double and trailing blanks belong to the label's text and are kept here; only the
    // description given to a screen reader collapses them.
    EXPECT_EQ(OKBottomDlg->Label4->text(), "тіло, і обернено пропорційне  масі  ");
    EXPECT_EQ(OKBottomDlg->Label3->text(), "прямо пропорційне силі, що діє на ");
    EXPECT_EQ(AboutBox->Version->text(), "Version " SILA_VERSION);
    EXPECT_EQ(AboutBox->ProductName->text(), "Сила");
    EXPECT_EQ(AboutBox->Label3->palette().color(QPalette::Window), QColor(192, 220, 192));
    EXPECT_EQ(AboutBox->Label4->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_TRUE(AboutBox->Label4->font().bold());
    EXPECT_EQ(AboutBox->ProductName->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    // Equal limits mean that the user cannot resize the dialog.
    EXPECT_EQ(OKBottomDlg->minimumSize(), OKBottomDlg->maximumSize());
    EXPECT_EQ(OKBottomDlg->windowFlags() & Qt::WindowType_Mask, Qt::Tool);  // no taskbar entry
    EXPECT_EQ(OKBottomDlg->parentWidget(), nullptr);                        // not kept in front of the main window
    EXPECT_EQ(OKBottomDlg->windowTitle(), "Другий закон Ньютона");
    EXPECT_EQ(AboutBox->windowTitle(), "Про програму");
}

}  // namespace

namespace {

// A screen reader hears the law dialog's pictures as pictures, by what they show.
TEST_F(Dialogs, TheLawDialogsPicturesAreNamedAndDescribed) {
    Key(Qt::Key_F1);
    ASSERT_TRUE(OKBottomDlg->isVisible());
    for (shell::TImage* picture : {OKBottomDlg->Image1, OKBottomDlg->Image2}) {
        QAccessibleInterface* seen = QAccessible::queryAccessibleInterface(picture);
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(seen->role(), QAccessible::Graphic);
        EXPECT_FALSE(seen->text(QAccessible::Description).isEmpty());
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(OKBottomDlg->Image1)->text(QAccessible::Name),
              "Портрет Ісаака Ньютона");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(OKBottomDlg->Image2)->text(QAccessible::Name), "Формула a = F/m");
    // The about box is never opened in this test: its picture has to be named and described while
    // still hidden.
    QAccessibleInterface* about = QAccessible::queryAccessibleInterface(AboutBox->ProgramIcon);
    EXPECT_EQ(about->text(QAccessible::Name), "Погруддя Ісаака Ньютона");
    EXPECT_FALSE(about->text(QAccessible::Description).isEmpty());
}

}  // namespace

namespace {

// What a reader reads of a window: the names of its texts that it is shown,
// in the tree's order (readers sort them by place).
QStringList ShownTexts(QAccessibleInterface* at) {
    QStringList texts;
    for (int i = 0; i < at->childCount(); ++i) {
        QAccessibleInterface* child = at->child(i);
        if (child->role() == QAccessible::StaticText && !child->state().invisible &&
            !child->text(QAccessible::Name).isEmpty())
            texts.append(child->text(QAccessible::Name));
        texts.append(ShownTexts(child));
    }
    return texts;
}

// A reader speaks a dialog's title and its texts that label no control when
// it opens, each once: the law's sentence whole (it is broken over four
// lines), the About box's lines as one text in reading order (top to bottom),
// and no description that says them again. The main window is a frame whose
// formula is one text; its fields carry their symbols and units.
TEST_F(Dialogs, EachWindowHasItsRoleAndReadersGetItsTextsOnceAsASightedReaderReadsThem) {
    QAccessibleInterface* main = QAccessible::queryAccessibleInterface(Form1);
    EXPECT_EQ(main->role(), QAccessible::Window);
    EXPECT_TRUE(main->text(QAccessible::Description).isEmpty());
    EXPECT_EQ(ShownTexts(main), QStringList{"F = m·a"});
    const std::pair<QWidget*, const char*> fields[] = {
        {Form1->Edit1, "m, кг"}, {Form1->Edit2, "a, м/с²"}, {Form1->Rezult, "F, Н"}};
    for (const auto& [field, description] : fields)
        EXPECT_EQ(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Description), description);

    Key(Qt::Key_F1);
    Key(Qt::Key_F5);
    QAccessibleInterface* law = QAccessible::queryAccessibleInterface(OKBottomDlg);
    EXPECT_EQ(law->role(), QAccessible::Dialog);
    EXPECT_EQ(law->text(QAccessible::Name), "Другий закон Ньютона");
    EXPECT_TRUE(law->text(QAccessible::Description).isEmpty());
    EXPECT_EQ(ShownTexts(law), QStringList{"Прискорення, з яким рухається тіло прямо пропорційне силі, що діє на тіло, "
                                           "і обернено пропорційне масі тіла."});
    QAccessibleInterface* about = QAccessible::queryAccessibleInterface(AboutBox);
    EXPECT_EQ(about->role(), QAccessible::Dialog);
    EXPECT_TRUE(about->text(QAccessible::Description).isEmpty());
    // The author's lines stand between the version and the organisation.
    EXPECT_EQ(ShownTexts(about), QStringList{"Сила Version " SILA_VERSION
                                             " Обчислення сили F = m·a Навчальна програма з фізики для школи Другий "
                                             "закон Ньютона на уроці Уроки фізики"});
}

}  // namespace
