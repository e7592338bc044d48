// A long text in a field moves, selects and edits as in Qt's own field,
// for the cases the randomized user found.
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>

#include "gui_fixture.h"

namespace {

struct KeyCase {
    const char* name;
    std::u16string text;  // repeated to a long text
    int cursor, anchor;   // the selection's fixed end (== cursor: none)
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class LongText : public WindowTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(LongText, KeysActAsInQtsField) {
    const KeyCase& c = GetParam();
    QString text;
    while (text.size() < shell::TEdit::kLongText + 100) text += QString::fromStdU16String(c.text);
    QLineEdit reference;
    reference.setMaxLength(std::numeric_limits<int>::max());
    shell::TEdit* field = Form1->Edit1;
    field->setFocus();
    for (QLineEdit* edit : {static_cast<QLineEdit*>(field), &reference}) {
        edit->setText(text);
        if (c.anchor == c.cursor) {
            edit->setCursorPosition(c.cursor);
        } else {
            edit->setSelection(c.anchor, c.cursor - c.anchor);
        }
    }
    ASSERT_TRUE(field->HoldsLongText());
    QTest::keyClick(Form1->windowHandle(), c.key, c.modifiers);
    QTest::keyClick(&reference, c.key, c.modifiers);
    EXPECT_EQ(field->text(), reference.text());
    EXPECT_EQ(field->cursorPosition(), reference.cursorPosition());
    EXPECT_EQ(field->selectionStart(), reference.selectionStart());
    EXPECT_EQ(field->selectedText(), reference.selectedText());
}

INSTANTIATE_TEST_SUITE_P(
    FoundByTheRandomUser, LongText,
    ::testing::Values(
        // In a text whose first strong character is right-to-left, the arrows
        // step the other way; with a selection, as the desktop's keyboard scheme has it.
        KeyCase{"RightToLeftRight", u"\u05D0\u05D1 12 ", 7, 7, Qt::Key_Right, Qt::NoModifier},
        KeyCase{"RightToLeftShiftLeft", u"\u200E\u0644ab", 9, 9, Qt::Key_Left, Qt::ShiftModifier},
        KeyCase{"RightToLeftLeftWithSelection", u"\u05D0x ", 12, 9, Qt::Key_Left, Qt::NoModifier},
        KeyCase{"LeftToRightRightWithSelection", u"ab\u05D0 ", 9, 12, Qt::Key_Right, Qt::NoModifier},
        // A control character is shown as a blank, which a joiner joins.
        KeyCase{"ControlAndJoinerAreOneCluster", u"a\u0001\u200D\u05D0-", 1, 1, Qt::Key_Right, Qt::NoModifier},
        KeyCase{"DeleteTakesTheCluster", u"a\u0001\u200D\u05D0-", 1, 1, Qt::Key_Delete, Qt::NoModifier},
        KeyCase{"BackspaceTakesOneCharacter", u"e\u0301\U0001F600", 4, 4, Qt::Key_Backspace, Qt::NoModifier},
        KeyCase{"BackspaceTakesASurrogatePair", u"e\u0301\U0001F600", 5, 5, Qt::Key_Backspace, Qt::NoModifier},
        KeyCase{"ShiftEndFromTheMiddle", u"0123456789", 50, 40, Qt::Key_End, Qt::ShiftModifier}),
    [](const auto& info) { return std::string(info.param.name); });

// Keys that edit and move by words, in a long text as in a short one.
INSTANTIATE_TEST_SUITE_P(
    Words, LongText,
    ::testing::Values(KeyCase{"CtrlDelete", u"mass 12.5 ", 52, 52, Qt::Key_Delete, Qt::ControlModifier},
                      KeyCase{"CtrlBackspace", u"mass 12.5 ", 52, 52, Qt::Key_Backspace, Qt::ControlModifier},
                      KeyCase{"CtrlDeleteWithASelection", u"mass 12.5 ", 52, 43, Qt::Key_Delete, Qt::ControlModifier},
                      KeyCase{"CtrlRight", u"mass 12.5 ", 52, 52, Qt::Key_Right, Qt::ControlModifier},
                      KeyCase{"CtrlShiftLeft", u"mass 12.5 ", 52, 52, Qt::Key_Left,
                              Qt::ControlModifier | Qt::ShiftModifier}),
    [](const auto& info) { return std::string(info.param.name); });

using LongTextUndo = WindowTest;

// Typing goes back as one step, a removed selection comes back selected, and
// redo repeats what undo took back.
TEST_F(LongTextUndo, TakesBackAndRepeatsChanges) {
    shell::TEdit* field = Form1->Edit1;
    const QString text(shell::TEdit::kLongText + 100, u'7');
    field->setText(text);
    field->setFocus();
    ASSERT_TRUE(field->HoldsLongText());
    field->setCursorPosition(10);
    Type("12");
    EXPECT_EQ(field->text(), text.left(10) + "12" + text.mid(10));
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field->text(), text);
    EXPECT_EQ(field->cursorPosition(), 10);
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(field->text(), text.left(10) + "12" + text.mid(10));
    field->setSelection(20, 30);
    Key(Qt::Key_Delete);
    EXPECT_EQ(field->text().size(), text.size() + 2 - 30);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field->text(), text.left(10) + "12" + text.mid(10));
    EXPECT_EQ(field->selectionStart(), 20);
    EXPECT_EQ(field->selectedText().size(), 30);
}

using LongTextMenu = WindowTest;

// The context menu's commands act on a long text as its keys do.
TEST_F(LongTextMenu, CommandsEditTheLongText) {
    shell::TEdit* field = Form1->Edit1;
    const QString text(shell::TEdit::kLongText + 100, u'7');
    field->setText(text);
    field->setFocus();
    ASSERT_TRUE(field->HoldsLongText());
    const auto choose = [&](const char* name, const char* text) {
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5), field->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(field, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* action = nullptr;
        for (QAction* a : menu->actions()) {
            if (a->objectName() == QLatin1String(name) || a->text().section(u'\t', 0, 0) == QLatin1String(text)) {
                action = a;
            }
        }
        ASSERT_NE(action, nullptr) << name;
        EXPECT_TRUE(action->isEnabled()) << name;
        action->trigger();
        menu->close();
    };
    field->setSelection(10, 20);
    choose("edit-cut", "Cu&t");
    EXPECT_EQ(field->text().size(), text.size() - 20);
    EXPECT_EQ(QApplication::clipboard()->text(), QString(20, u'7'));
    choose("edit-undo", "&Undo");
    EXPECT_EQ(field->text(), text);
    EXPECT_EQ(field->selectionStart(), 10);
    EXPECT_EQ(field->selectedText().size(), 20);
    choose("edit-redo", "&Redo");
    EXPECT_EQ(field->text().size(), text.size() - 20);
    choose("select-all", "Select All");
    EXPECT_EQ(field->selectedText().size(), field->text().size());
    choose("edit-copy", "&Copy");
    EXPECT_EQ(QApplication::clipboard()->text().size(), field->text().size());
    QApplication::clipboard()->setText(QStringLiteral("x"));
    choose("edit-paste", "&Paste");
    EXPECT_EQ(field->text(), "x");
    EXPECT_FALSE(field->HoldsLongText());
}

using LongTextDrag = WindowTest;

// A drag that begins in a short text and goes on after a paste made the text
// long selects from where it began.
TEST_F(LongTextDrag, GoesOnFromWhereItBeganWhenTheTextBecameLong) {
    shell::TEdit* field = Form1->Edit1;
    field->setText(QStringLiteral("0123456789"));
    QWindow* window = Form1->windowHandle();
    const auto at = [&](int x) { return field->mapTo(Form1, QPoint(x, field->height() / 2)); };
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at(60));
    const int began = field->cursorPosition();
    QApplication::clipboard()->setText(QString(shell::TEdit::kLongPaste, u'7'));
    QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(field->HoldsLongText());
    const int pasteEnd = field->cursorPosition();
    QTest::mouseMove(window, at(10));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at(10));
    EXPECT_TRUE(field->hasSelectedText());
    EXPECT_EQ(field->selectionEnd(), pasteEnd);  // the fixed end: where the paste left the cursor
    EXPECT_LT(field->selectionStart(), pasteEnd);
    EXPECT_GT(began, 0);
}

}  // namespace
