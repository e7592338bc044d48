// The field's text model, driven through its key table, against Qt's own
// line edit given the same text, cursor, selection and keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "field_reference.h"
#include "shell/controls/Edit.h"
#include "shell/text/LineText.h"
#include "shell/text/LineTextKeys.h"

namespace {

using shell::TLineText;
using shell::TLineTextKeys;

// Kinds of text, each with the characters that make its clusters, words and
// direction hard.
QString TextOfKind(const std::string& kind, qsizetype length) {
    // The seed is fixed, so a failing text comes back the same on the next run.
    std::mt19937 random(11);
    QString text;
    // Whole pieces are added until the length is reached, and the last may run past it; the cut at
    // the end makes the length exact, so that positions worked out from it lie within the text.
    // Lengths are in UTF-16 units.
    while (text.size() < length) {
        if (kind == "words") {
            static const char16_t* const words[] = {u"mass ", u"12.5",   u"  ", u"a-b", u"(x)",
                                                    u"сила ", u"F=m*a ", u"\t", u"'q' "};
            text += QString::fromUtf16(words[random() % std::size(words)]);
        } else if (kind == "digits") {
            // Digits alone form one long word, with no boundary for a word move to find.
            text += QChar(static_cast<char16_t>(u'0' + random() % 10));
        } else if (kind == "zero-width") {
            // One of the five code points U+200B to U+200F, none of which has a width of its own,
            // with a visible letter after it.
            text += QChar(static_cast<char16_t>(0x200B + random() % 5));
            text += QChar(u'a');
        } else if (kind == "combining") {
            // About two in three are accents, which pile up on the letter before them into long
            // clusters. The text may also begin with an accent that has no letter to stand on.
            text += random() % 3 ? QChar(u'\u0301') : QChar(u'e');
        } else if (kind == "right-to-left") {
            // About three in four are letters, Hebrew from U+05D0 or Arabic from U+0627, and the
            // rest are blanks that part them into words.
            text += random() % 4 ? QChar(static_cast<char16_t>((random() % 2 ? 0x05D0 : 0x0627) + random() % 20))
                                 : QChar(u' ');
        } else if (kind == "surrogate pairs") {
            // Each of these takes two UTF-16 units, so 40 units hold 20 of them and an odd
            // position falls inside a pair. The last is a skin tone, which can join the emoji
            // before it into one cluster.
            static const char32_t pairs[] = {U'\U0001F600', U'\U0001F44D', U'\U0001F3FD'};
            text += QString::fromUcs4(&pairs[random() % 3], 1);
        } else if (kind == "control") {
            text += QChar(static_cast<char16_t>(1 + random() % 31));
            text += QChar(u'z');
        } else {  // mixed
            // The array ends with a terminating zero, which the "- 1" below keeps out of the
            // choice.
            static const char16_t mix[] = u"7.\u0301\u200B\u05D0\u0627\u0410x\u0009\u202E -";
            text += QChar(mix[random() % (std::size(mix) - 1)]);
        }
    }
    return text.left(length);
}

struct Press {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    QString text = {};  // what the key types
};

// One test parameter: keys pressed one after another on the same text, so each starts from the
// state the one before has left.
struct Sequence {
    const char* name;
    std::vector<Press> presses;
};

// GoogleTest finds this by its name and argument type and prints the sequence's name; otherwise it
// would print the raw bytes of the struct.
void PrintTo(const Sequence& s, std::ostream* os) { *os << s.name; }

constexpr auto Ctrl = Qt::ControlModifier;
constexpr auto Shift = Qt::ShiftModifier;

// A key to the model as the field hands it on; Paste is the field's own.
void PressOnModel(TLineText& model, const Press& press, bool arrowsCollapseSelection) {
    const QKeyEvent event(QEvent::KeyPress, press.key, press.modifiers, press.text);
    if (event.matches(QKeySequence::Paste)) {
        // The false marks text that is not typed: the history test below passes true for typed
        // characters, which a single Undo takes back together.
        model.Insert(QGuiApplication::clipboard()->text(), false);
        return;
    }
    TLineTextKeys::Apply(model, event, {true, arrowsCollapseSelection});
}

// The fixture holds no state. It only lets the same test body run once for each sequence in the
// table below.
class LineTextModel : public ::testing::TestWithParam<Sequence> {};

TEST_P(LineTextModel, KeysActAsInQtsLineEdit) {
    // Set anew for each sequence, since one that cuts or copies leaves its own text on the
    // clipboard.
    QApplication::clipboard()->setText(QStringLiteral("pasted 1.5"));
    // Whether Left and Right with a selection collapse it, as the field tells the model.
    const bool collapse = shell::TEdit::ArrowsCollapseSelection();
    for (const char* kind :
         {"words", "digits", "zero-width", "combining", "right-to-left", "surrogate pairs", "control", "mixed"}) {
        for (const qsizetype length : {qsizetype(40), qsizetype(400)}) {
            const QString text = TextOfKind(kind, length);
            // The cursor at the start, in the middle and at the end, then a selection made
            // forwards and one made backwards. For 40 characters these are 0, 20 and 40, then 3 to
            // 20, and 38 back to 5.
            for (const auto& [anchor, cursor] : {std::pair<qsizetype, qsizetype>{0, 0},
                                                 {length / 2, length / 2},
                                                 {length, length},
                                                 {3, length / 2},
                                                 {length - 2, 5}}) {
                SCOPED_TRACE(std::string(kind) + ", " + std::to_string(length) + " characters, anchor " +
                             std::to_string(anchor) + ", cursor " + std::to_string(cursor));
                QLineEdit reference;
                // Qt's field stops at 32767 characters by default. The limit is lifted so that no
                // insertion is cut short on the reference's side alone.
                reference.setMaxLength(std::numeric_limits<int>::max());
                reference.setText(text);
                // Qt takes a start and a length, and a negative length puts the cursor before the
                // anchor: from 38 to 5 the length is -33. The model takes the two positions as
                // they are.
                reference.setSelection(static_cast<int>(anchor), static_cast<int>(cursor - anchor));
                if (anchor == cursor) reference.setCursorPosition(static_cast<int>(cursor));
                TLineText model(text);
                model.Select(anchor, cursor);
                int step = 0;
                for (const Press& press : GetParam().presses) {
                    ++step;
                    // Both sides share one clipboard. Their selections were equal after the key
                    // before, so a cut or copy by either leaves the same text for a later paste.
                    field_reference::Press(reference, press.key, press.modifiers, press.text);
                    PressOnModel(model, press, collapse);
                    // The first difference ends the test, because later keys would start from two
                    // different states and their results would say nothing.
                    ASSERT_EQ(model.Text().toStdString(), reference.text().toStdString()) << "after key " << step;
                    ASSERT_EQ(model.Cursor(), reference.cursorPosition()) << "after key " << step;
                    ASSERT_EQ(model.SelectedText().toStdString(), reference.selectedText().toStdString())
                        << "after key " << step;
                    // Without a selection Qt's field gives -1 as its start, so the starts are
                    // compared only when there is one. A selection on one side only has already
                    // shown up in the selected text.
                    if (model.HasSelection()) {
                        ASSERT_EQ(model.SelectionStart(), reference.selectionStart()) << "after key " << step;
                    }
                }
            }
        }
    }
}

// Each sequence becomes a test of its own, named by the function at the end, so names must be
// unique and free of blanks and punctuation. ShiftArrows goes two right and three left to cross
// its anchor: among digits, a cursor at 20 goes to 22 and then back to 19, leaving one character
// selected before the last key.
INSTANTIATE_TEST_SUITE_P(
    Keys, LineTextModel,
    ::testing::Values(
        Sequence{"Arrows", {{Qt::Key_Right}, {Qt::Key_Right}, {Qt::Key_Left}, {Qt::Key_Right}, {Qt::Key_Left}}},
        Sequence{"ShiftArrows",
                 {{Qt::Key_Right, Shift},
                  {Qt::Key_Right, Shift},
                  {Qt::Key_Left, Shift},
                  {Qt::Key_Left, Shift},
                  {Qt::Key_Left, Shift},
                  {Qt::Key_Right}}},
        Sequence{"HomeEnd", {{Qt::Key_End, Shift}, {Qt::Key_Home}, {Qt::Key_End}, {Qt::Key_Home, Shift}}},
        Sequence{"WordMoves",
                 {{Qt::Key_Right, Ctrl},
                  {Qt::Key_Right, Ctrl},
                  {Qt::Key_Left, Ctrl},
                  {Qt::Key_Right, Ctrl},
                  {Qt::Key_Left, Ctrl},
                  {Qt::Key_Left, Ctrl}}},
        Sequence{"WordSelections",
                 {{Qt::Key_Right, Ctrl | Shift},
                  {Qt::Key_Right, Ctrl | Shift},
                  {Qt::Key_Left, Ctrl | Shift},
                  {Qt::Key_Left, Ctrl | Shift}}},
        Sequence{"DeleteAndBackspace", {{Qt::Key_Delete}, {Qt::Key_Backspace}, {Qt::Key_Delete}, {Qt::Key_Backspace}}},
        Sequence{
            "CtrlDeleteAndCtrlBackspace",
            {{Qt::Key_Delete, Ctrl}, {Qt::Key_Backspace, Ctrl}, {Qt::Key_Delete, Ctrl}, {Qt::Key_Backspace, Ctrl}}},
        // With a selection, the selection goes, whatever a word move would do.
        Sequence{"CtrlDeleteFromASelectionsEnd",
                 {{Qt::Key_Left, Shift},
                  {Qt::Key_Right, Ctrl | Shift},
                  {Qt::Key_Delete, Ctrl},
                  {Qt::Key_Left, Shift | Ctrl},
                  {Qt::Key_Backspace, Ctrl}}},
        Sequence{"Typing",
                 {{Qt::Key_unknown, Qt::NoModifier, QStringLiteral("7")},
                  {Qt::Key_unknown, Qt::NoModifier, QStringLiteral("ж")},
                  {Qt::Key_Left},
                  {Qt::Key_unknown, Qt::NoModifier, QStringLiteral(".")}}},
        Sequence{"SelectAllCutPaste", {{Qt::Key_A, Ctrl}, {Qt::Key_X, Ctrl}, {Qt::Key_V, Ctrl}, {Qt::Key_V, Ctrl}}},
        Sequence{"CopyAndPasteOverTheSelection",
                 {{Qt::Key_Left, Shift}, {Qt::Key_C, Ctrl}, {Qt::Key_Right}, {Qt::Key_V, Ctrl}}},
        // (Redo is left out: Qt's field selects again, after a redone removal,
        // the characters where the removed ones stood.)
        Sequence{"UndoOfRemovals",
                 {{Qt::Key_Right, Shift},
                  {Qt::Key_Delete},
                  {Qt::Key_Z, Ctrl},
                  {Qt::Key_Delete, Ctrl},
                  {Qt::Key_Z, Ctrl},
                  {Qt::Key_Backspace, Ctrl},
                  {Qt::Key_Z, Ctrl}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Typing goes back as one step; a word deleted with Ctrl+Delete comes back
// selected; redo repeats; a new edit ends what could be redone.
TEST(LineTextHistory, StepsAsALineEdit) {
    TLineText model(QStringLiteral("mass 12.5"));
    model.MoveTo(4, false);
    // Two insertions marked as typed, one right after the other, form one step: a single Undo
    // removes both letters and puts the cursor back at 4.
    model.Insert(QStringLiteral("e"), true);
    model.Insert(QStringLiteral("s"), true);
    EXPECT_EQ(model.Text(), "masses 12.5");
    model.Undo();
    EXPECT_EQ(model.Text(), "mass 12.5");
    EXPECT_EQ(model.Cursor(), 4);
    model.MoveTo(0, false);
    // The word goes together with the blank after it, five characters in all, and Undo selects the
    // same five again.
    model.DeleteWordForward();
    EXPECT_EQ(model.Text(), "12.5");
    model.Undo();
    EXPECT_EQ(model.SelectedText(), "mass ");
    model.Redo();
    EXPECT_EQ(model.Text(), "12.5");
    model.Undo();
    // Made while the removal could still be redone; the insertion must drop it, as it belongs to a
    // text that no longer exists.
    model.Insert(QStringLiteral("x"), false);
    EXPECT_FALSE(model.CanRedo());
    // A text set from outside starts a new history; the same text keeps it.
    model.Adopt(model.Text(), 0, 0);
    // Adopting the text the model already holds must leave the undo steps alone, while a different
    // text clears them.
    EXPECT_TRUE(model.CanUndo());
    model.Adopt(QStringLiteral("other"), 0, 0);
    EXPECT_FALSE(model.CanUndo());
}

// Boundaries are looked for within a window around the cursor: a word of a
// megabyte, and a cluster of a thousand combining marks, are crossed in
// steps of the window, not at once.
TEST(LineTextWindow, MovesLookAtABoundedPart) {
    // 1 << 20 is 1048576 digits without a boundary, so both moves stop where the window ends, the
    // one counted from the start and the other back from the end.
    TLineText word(QString(1 << 20, u'7'));
    EXPECT_EQ(word.NextWord(0), TLineText::kWindow);
    EXPECT_EQ(word.PreviousWord(1 << 20), (1 << 20) - TLineText::kWindow);
    // One letter and 1000 accents make a single cluster of 1001 units. The window must not be
    // longer than that, or a move would end at the cluster's edge and these expectations would
    // fail.
    const QString cluster = u'e' + QString(1000, u'\u0301');
    TLineText marks(cluster);
    // The position returned lies inside the cluster: for a cluster this long, the bound on the
    // work comes before keeping it whole.
    EXPECT_EQ(marks.NextCluster(0), TLineText::kWindow);
    EXPECT_EQ(marks.PreviousCluster(cluster.size()), cluster.size() - TLineText::kWindow);
}

}  // namespace
