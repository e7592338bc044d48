/*
 * Turns a key press into a call on the text model. Apply() tries the table of standard keys from
 * the top, then Backspace, then typed text, and stops at the first that fits; its result tells the
 * caller whether the key was taken. Nothing is kept here between keys: cursor, selection and
 * history live in the TLineText, and the field's settings come in with each call.
 */
#include "shell/text/LineTextKeys.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <iterator>

#include "shell/text/LineText.h"

namespace shell {

namespace {

using TContext = TLineTextKeys::TContext;

// What typing puts into a field, as a line edit decides it.
bool IsTypedText(const QKeyEvent& event) {
    const QString text = event.text();
    // Keys such as the arrows carry no text; this also guards the at(0) below.
    if (text.isEmpty()) return false;
    const QChar c = text.at(0);
    // Format characters, such as the zero-width joiner, are not printable and would fail the test
    // further down. Coming before the modifier test, they pass with Ctrl held as well.
    if (c.category() == QChar::Other_Format) return true;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    // Compares the whole set of modifiers, so Ctrl+Alt, which AltGr can report, still types.
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier)) return false;
    if (c.isPrint() || c.category() == QChar::Other_PrivateUse) return true;
    // A character beyond U+FFFF comes as two units, neither printable alone: U+1F600 is D83D
    // followed by DE00.
    return c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate();
}

void Copy(TLineText& text, const TContext&) {
    // With no selection the clipboard keeps what it had.
    if (text.HasSelection()) QGuiApplication::clipboard()->setText(text.SelectedText());
}

// The arrows follow the direction of the text's first strong character: in
// a right-to-left text, Right steps back.
void StepCluster(TLineText& text, bool right, bool mark, const TContext& context) {
    // With the anchor at 2 and the cursor at 5, Left goes to 2 and Right stays at 5; without the
    // collapse, Left steps back from 5.
    if (!mark && text.HasSelection() && context.arrowsCollapseSelection) {
        text.MoveTo(right ? text.SelectionEnd() : text.SelectionStart(), false);
        return;
    }
    // The two differ when the step goes forward: Right in left-to-right text, Left in
    // right-to-left text.
    const bool forward = right != text.RightToLeft();
    text.MoveTo(forward ? text.NextCluster(text.Cursor()) : text.PreviousCluster(text.Cursor()), mark);
}
// Starts from the cursor even when there is a selection; without `mark` the move drops it.
void StepWord(TLineText& text, bool right, bool mark) {
    const bool forward = right != text.RightToLeft();
    text.MoveTo(forward ? text.NextWord(text.Cursor()) : text.PreviousWord(text.Cursor()), mark);
}

// Home and End, by line, block or document alike: a field has one line.
void ToStart(TLineText& text, const TContext&) { text.MoveTo(0, false); }
void ToEnd(TLineText& text, const TContext&) { text.MoveTo(text.Text().size(), false); }
// The anchor stays: with the anchor at 3 and the cursor at 7, the selection becomes 0 to 3.
void SelectToStart(TLineText& text, const TContext&) { text.MoveTo(0, true); }
void SelectToEnd(TLineText& text, const TContext&) { text.MoveTo(text.Text().size(), true); }

struct TBinding {
    // Stands for all the key combinations the platform gives this action, so one row may answer to
    // several.
    QKeySequence::StandardKey key;
    bool edits;  // does nothing (but is still taken) in a read-only field
    // A plain function pointer: the lambdas in the table can capture nothing and get all they need
    // as arguments.
    void (*act)(TLineText&, const TContext&);
};

// clang-format off
const TBinding kBindings[] = {
    {QKeySequence::Undo, true, [](TLineText& t, const TContext&) { t.Undo(); }},
    {QKeySequence::Redo, true, [](TLineText& t, const TContext&) { t.Redo(); }},
    {QKeySequence::SelectAll, false, [](TLineText& t, const TContext&) { t.SelectAll(); }},
    {QKeySequence::Copy, false, Copy},
    {QKeySequence::Cut, true, [](TLineText& t, const TContext& c) { Copy(t, c); t.RemoveSelection(); }},
    {QKeySequence::MoveToNextChar, false, [](TLineText& t, const TContext& c) { StepCluster(t, true, false, c); }},
    {QKeySequence::MoveToPreviousChar, false, [](TLineText& t, const TContext& c) { StepCluster(t, false, false, c); }},
    {QKeySequence::SelectNextChar, false, [](TLineText& t, const TContext& c) { StepCluster(t, true, true, c); }},
    {QKeySequence::SelectPreviousChar, false, [](TLineText& t, const TContext& c) { StepCluster(t, false, true, c); }},
    {QKeySequence::MoveToNextWord, false, [](TLineText& t, const TContext&) { StepWord(t, true, false); }},
    {QKeySequence::MoveToPreviousWord, false, [](TLineText& t, const TContext&) { StepWord(t, false, false); }},
    {QKeySequence::SelectNextWord, false, [](TLineText& t, const TContext&) { StepWord(t, true, true); }},
    {QKeySequence::SelectPreviousWord, false, [](TLineText& t, const TContext&) { StepWord(t, false, true); }},
    {QKeySequence::MoveToStartOfLine, false, ToStart},
    {QKeySequence::MoveToStartOfBlock, false, ToStart},
    {QKeySequence::MoveToStartOfDocument, false, ToStart},
    {QKeySequence::MoveToEndOfLine, false, ToEnd},
    {QKeySequence::MoveToEndOfBlock, false, ToEnd},
    {QKeySequence::MoveToEndOfDocument, false, ToEnd},
    {QKeySequence::SelectStartOfLine, false, SelectToStart},
    {QKeySequence::SelectStartOfBlock, false, SelectToStart},
    {QKeySequence::SelectStartOfDocument, false, SelectToStart},
    {QKeySequence::SelectEndOfLine, false, SelectToEnd},
    {QKeySequence::SelectEndOfBlock, false, SelectToEnd},
    {QKeySequence::SelectEndOfDocument, false, SelectToEnd},
    {QKeySequence::Delete, true, [](TLineText& t, const TContext&) { t.DeleteForward(); }},
    {QKeySequence::DeleteEndOfWord, true, [](TLineText& t, const TContext&) { t.DeleteWordForward(); }},
    {QKeySequence::DeleteStartOfWord, true, [](TLineText& t, const TContext&) { t.DeleteWordBackward(); }},
};
// clang-format on

}  // namespace

bool TLineTextKeys::Apply(TLineText& text, const QKeyEvent& key, const TContext& context) {
    for (const TBinding& binding : kBindings) {
        if (key.matches(binding.key)) {
            // An editing key in a read-only field changes nothing, yet the result is still true.
            if (context.editable || !binding.edits) binding.act(text, context);
            return true;
        }
    }
    // Backspace (with Shift too) is no standard key sequence of its own.
    if (key.key() == Qt::Key_Backspace && !(key.modifiers() & ~Qt::ShiftModifier)) {
        // Reached with no modifier but Shift; Ctrl+Backspace is left to the table's
        // DeleteStartOfWord row, where the platform binds it so.
        if (context.editable) text.Backspace();
        return true;
    }
    // Unlike the table's keys, typing in a read-only field is not taken and ends in false.
    if (context.editable && IsTypedText(key)) {
        // Marked as typed, so "a" and then "b" right after it are undone together. A selection is
        // replaced.
        text.Insert(key.text(), true);
        return true;
    }
    return false;
}

}  // namespace shell
