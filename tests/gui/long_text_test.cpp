// A long text in a field moves, selects and edits as in Qt's own field,
// for the cases the randomized user found.
#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>

#include "field_reference.h"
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
    field_reference::Press(reference, c.key, c.modifiers);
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

// Ctrl+Delete and Ctrl+Backspace over a selection delete the selection, in a
// short text (Qt's field) as in a long one (the model), on every Qt; Qt 6.4's
// own field gave "gamma", "alpha beta gamma" (nothing deleted) and "alpha ".
struct WordDeletion {
    const char* name;
    int anchor, cursor;  // in "alpha beta gamma"; -1: its end
    Qt::Key key;
    const char16_t* left;
};

void PrintTo(const WordDeletion& c, std::ostream* os) { *os << c.name; }

class SelectionAndWordDeletion : public WindowTest,
                                 public ::testing::WithParamInterface<std::tuple<bool, WordDeletion>> {};

TEST_P(SelectionAndWordDeletion, DeletesTheSelection) {
    const auto& [long_text, c] = GetParam();
    const QString words = QStringLiteral("alpha beta gamma");
    const QString before = long_text ? QString(shell::TEdit::kLongText, u'7') + u' ' : QString();
    shell::TEdit* field = Form1->Edit1;
    field->setText(before + words);
    ASSERT_EQ(field->HoldsLongText(), long_text);
    field->setFocus();
    const auto at = [&](int i) { return static_cast<int>(before.size() + (i < 0 ? words.size() : i)); };
    field->setSelection(at(c.anchor), at(c.cursor) - at(c.anchor));
    Key(c.key, Qt::ControlModifier);
    EXPECT_EQ(field->text(), before + QString::fromUtf16(c.left));
    EXPECT_FALSE(field->hasSelectedText());
    Key(Qt::Key_Z, Qt::ControlModifier);  // and back, selected again
    EXPECT_EQ(field->text(), before + words);
    const int start = std::min(at(c.anchor), at(c.cursor)), end = std::max(at(c.anchor), at(c.cursor));
    EXPECT_EQ(field->selectedText(), (before + words).mid(start, end - start));
}

INSTANTIATE_TEST_SUITE_P(
    ShortAndLong, SelectionAndWordDeletion,
    ::testing::Combine(::testing::Bool(),
                       ::testing::Values(WordDeletion{"AllThenCtrlBackspace", 0, -1, Qt::Key_Backspace, u""},
                                         WordDeletion{"WordThenCtrlBackspace", 6, 10, Qt::Key_Backspace,
                                                      u"alpha  gamma"},
                                         WordDeletion{"WordThenCtrlDelete", 6, 10, Qt::Key_Delete, u"alpha  gamma"},
                                         WordDeletion{"BackToTheStartThenCtrlDelete", -1, 0, Qt::Key_Delete, u""})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param) ? "Long" : "Short") + std::get<1>(info.param).name;
    });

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

namespace {

using LongTextView = WindowTest;

void PasteIntoMass(const QString& text) {
    QApplication::clipboard()->setText(text);
    Form1->Edit1->clear();
    Form1->Edit1->setFocus();
    WindowTest::Key(Qt::Key_V, Qt::ControlModifier);
}

TEST_F(LongTextView, PastedMegabytesAreComputedOrReportedShortly) {
    Form1->Edit2->setText("2");
    const QString digits(1 << 20, u'7');
    PasteIntoMass(digits);
    EXPECT_EQ(Form1->Edit1->text().size(), digits.size());
    Key(Qt::Key_F3);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Floating point overflow.");

    PasteIntoMass(QString(1 << 20, u'0'));
    Key(Qt::Key_F3);
    EXPECT_EQ(Form1->Rezult->text(), " 0.000000");

    QString text(1 << 20, u'x');
    for (qsizetype i = 0; i < text.size(); ++i) text[i] = QChar(u' ' + static_cast<char16_t>(i * 7919 % 95));
    PasteIntoMass(text);
    Key(Qt::Key_F3);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, "Маса тіла: «" + text.left(40) + "…» не є числом.");
    EXPECT_EQ(Form1->Rezult->text(), " 0.000000");
}

TEST_F(LongTextView, ShortPastesStayUndoable) {
    QApplication::clipboard()->setText("12.5");
    Form1->Edit1->setText("x");
    Form1->Edit1->selectAll();
    Form1->Edit1->setFocus();
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Form1->Edit1->text(), "12.5");
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Form1->Edit1->text(), "x");
}

// Digits enough for the field to draw them itself.
QString LongDigits() {
    QString text;
    while (text.size() < shell::TEdit::kLongText + 10) text += QStringLiteral("0123456789");
    return text;
}

// Edit1 holds the long text and Edit2 its first 60 characters, both from the
// start: the same characters in view, one drawn by Qt's field and one not.
void ShowBothFromTheStart(const QString& text) {
    Form1->BitBtn1->setFocus();
    Form1->Edit1->setText(text);
    Form1->Edit2->setText(text.left(60));
    for (shell::TEdit* edit : {Form1->Edit1, Form1->Edit2}) {
        edit->setCursorPosition(0);
        edit->repaint();
    }
}

TEST_F(LongTextView, ALongTextInViewLooksAsQtDrawsIt) {
    const QString text = LongDigits();
    ShowBothFromTheStart(text);
    EXPECT_EQ(Form1->Edit1->FirstInView(), 0);
    EXPECT_EQ(Form1->Edit1->grab().toImage(), Form1->Edit2->grab().toImage());
    Form1->Edit1->setSelection(3, 7);
    Form1->Edit2->setSelection(3, 7);
    EXPECT_EQ(Form1->Edit1->grab().toImage(), Form1->Edit2->grab().toImage());
}

TEST_F(LongTextView, ALongTextScrollsToTheCursor) {
    const QString text = LongDigits();
    PasteIntoMass(text);
    Form1->Edit1->repaint();
    const qsizetype first = Form1->Edit1->FirstInView();
    EXPECT_GT(first, text.size() - 40);  // the end is in view
    EXPECT_LT(first, text.size() - 5);
    Key(Qt::Key_Home);
    Form1->Edit1->repaint();
    EXPECT_EQ(Form1->Edit1->FirstInView(), 0);
    Key(Qt::Key_End);
    Form1->Edit1->repaint();
    EXPECT_EQ(Form1->Edit1->FirstInView(), first);
    // Typing at the end goes on working and keeps the end in view.
    Type("5");
    Form1->Edit1->repaint();
    EXPECT_TRUE(Form1->Edit1->text().endsWith(u"95"));
    EXPECT_GE(Form1->Edit1->FirstInView(), first);
}

TEST_F(LongTextView, ClicksAndDragsInALongTextMeetTheCharactersShown) {
    const QString text = LongDigits();
    ShowBothFromTheStart(text);
    shell::TEdit* const fields[] = {Form1->Edit1, Form1->Edit2};
    const int y = Form1->Edit1->height() / 2;
    for (int x : {1, 4, 9, 17, 30, 52, 75}) {
        for (shell::TEdit* edit : fields) Click(edit, QPoint(x, y));
        EXPECT_EQ(Form1->Edit1->cursorPosition(), Form1->Edit2->cursorPosition()) << "click at " << x;
    }
    // Shift extends the selection from the cursor; a drag selects what it
    // passes over. (A field loses its selection with the focus: each result
    // is taken before the other field is clicked.)
    std::vector<std::pair<int, QString>> selected;
    for (shell::TEdit* edit : fields) {
        QWindow* window = edit->window()->windowHandle();
        const auto at = [edit, y](int x) { return edit->mapTo(edit->window(), QPoint(x, y)); };
        Click(edit, QPoint(12, y));
        QTest::mouseClick(window, Qt::LeftButton, Qt::ShiftModifier, at(60));
        selected.emplace_back(edit->selectionStart(), edit->selectedText());
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at(70));
        QTest::mouseMove(window, at(40));
        QTest::mouseMove(window, at(20));
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at(20));
        selected.emplace_back(edit->selectionStart(), edit->selectedText());
    }
    ASSERT_EQ(selected.size(), 4u);
    EXPECT_FALSE(selected[2].second.isEmpty());
    EXPECT_FALSE(selected[3].second.isEmpty());
    EXPECT_EQ(selected[0], selected[2]);  // shift and click
    EXPECT_EQ(selected[1], selected[3]);  // drag
    // A double click selects the run of digits: here the whole text.
    QTest::mouseDClick(Form1->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                       Form1->Edit1->mapTo(Form1, QPoint(30, y)));
    EXPECT_EQ(Form1->Edit1->selectedText(), text);
}

// What a screen reader reads of a field, short or long: Qt's own view of a
// field that lays no text out would call it a password field and give no text.
class FieldAsRead : public WindowTest, public ::testing::WithParamInterface<qsizetype> {};

TEST_P(FieldAsRead, GivesTextCursorSelectionAndPlaces) {
    shell::TEdit* field = Form1->Edit1;
    QString text;
    while (text.size() < GetParam()) text += QStringLiteral("0123456789");
    field->setFocus();
    field->setText(text);
    ASSERT_EQ(field->HoldsLongText(), text.size() >= shell::TEdit::kLongText);
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(field);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->role(), QAccessible::EditableText);
    EXPECT_FALSE(read->state().passwordEdit);
    EXPECT_TRUE(read->state().editable);
    EXPECT_EQ(read->text(QAccessible::Name), "Маса тіла");
    QAccessibleTextInterface* reader = read->textInterface();
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->characterCount(), text.size());
    EXPECT_EQ(reader->cursorPosition(), text.size());
    EXPECT_EQ(reader->text(text.size() - 12, -1), text.right(12));

    // The cursor and a selection, set by the reader and by the keys.
    reader->setCursorPosition(3);
    EXPECT_EQ(field->cursorPosition(), 3);
    QTest::keyClick(Form1->windowHandle(), Qt::Key_Right, Qt::ShiftModifier);
    int start = -1, end = -1;
    reader->selection(0, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(3, 4));
    EXPECT_EQ(reader->selectionCount(), 1);

    // Where a character stands, and back: the cursor's neighbours are in view.
    for (int at : {2, 3, 4}) {
        const QRect place = reader->characterRect(at);
        ASSERT_FALSE(place.isNull()) << at;
        EXPECT_EQ(reader->offsetAtPoint(QPoint(place.left() + 1, place.center().y())), at) << at;
    }
    EXPECT_TRUE(reader->characterRect(static_cast<int>(text.size()) - 1).isNull());  // out of view

    // Editing through the reader edits the field.
    read->editableTextInterface()->replaceText(0, 2, QStringLiteral("x"));
    EXPECT_EQ(field->text(), "x" + text.mid(2));
    // So does setting its value (a page's element typed into), but not of the result.
    read->setText(QAccessible::Value, text + QStringLiteral("e2"));
    EXPECT_EQ(field->text(), text + "e2");
    EXPECT_EQ(read->text(QAccessible::Value), text + "e2");
    Form1->Rezult->setText(QStringLiteral("25.000000"));
    QAccessible::queryAccessibleInterface(Form1->Rezult)->setText(QAccessible::Value, QStringLiteral("1"));
    EXPECT_EQ(Form1->Rezult->text(), "25.000000");
}

INSTANTIATE_TEST_SUITE_P(ShortAndLong, FieldAsRead, ::testing::Values(200, shell::TEdit::kLongText + 5),
                         [](const auto& info) { return std::string(info.param < 1000 ? "Short" : "Long"); });

}  // namespace
