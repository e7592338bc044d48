#include "shell/text/LineText.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <string_view>

namespace shell {

namespace {

// The characters a word move stops at, as a line edit has them.
constexpr std::u16string_view kWordSeparators = u".,?!@#$:;-<>[](){}=/+%&^*'\"`~|\\";

bool IsWordSeparator(QChar c) { return kWordSeparators.find(c.unicode()) != std::u16string_view::npos; }

// A blank as a word move sees it, in the text as shown.
bool IsBlank(QChar c) {
    return c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator || c.isSpace();
}

}  // namespace

QString TLineText::Shown(const QString& text, qsizetype from, qsizetype to) {
    QString shown = text.mid(from, to - from);
    for (QChar& c : shown) {
        if ((c.unicode() < 0x20 && c.unicode() != 0x09) || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator) {
            c = u' ';
        }
    }
    return shown;
}

void TLineText::Adopt(const QString& text, qsizetype cursor, qsizetype anchor) {
    if (text != text_) {  // equal storage compares at once
        text_ = text;
        undo_.clear();
        redo_.clear();
    }
    cursor_ = std::clamp<qsizetype>(cursor, 0, text_.size());
    anchor_ = std::clamp<qsizetype>(anchor, 0, text_.size());
}

// ---- Moves ---------------------------------------------------------------------

void TLineText::MoveTo(qsizetype position, bool mark) {
    cursor_ = std::clamp<qsizetype>(position, 0, text_.size());
    if (!mark) anchor_ = cursor_;
}

void TLineText::SelectAll() { Select(0, text_.size()); }

void TLineText::Select(qsizetype start, qsizetype end) {
    anchor_ = std::clamp<qsizetype>(start, 0, text_.size());
    cursor_ = std::clamp<qsizetype>(end, 0, text_.size());
}

// The boundary is looked for in the window ahead of the position (behind it,
// going back), with a little of the text on the other side, where the
// cluster the position stands in may have begun.
qsizetype TLineText::ClusterBoundary(qsizetype position, bool forward) const {
    if (forward ? position >= text_.size() : position <= 0) return forward ? text_.size() : 0;
    const qsizetype from = std::max<qsizetype>(0, position - (forward ? kClusterContext : kWindow));
    const qsizetype to = std::min(text_.size(), position + (forward ? kWindow : kClusterContext));
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, Shown(text_, from, to));
    finder.setPosition(static_cast<int>(position - from));
    const qsizetype at = forward ? finder.toNextBoundary() : finder.toPreviousBoundary();
    if (at < 0) return forward ? to : from;
    return from + at;
}

qsizetype TLineText::NextCluster(qsizetype position) const { return ClusterBoundary(position, true); }
qsizetype TLineText::PreviousCluster(qsizetype position) const { return ClusterBoundary(position, false); }

qsizetype TLineText::NextWord(qsizetype position) const {
    const qsizetype end = std::min(text_.size(), position + kWindow);
    qsizetype at = std::clamp<qsizetype>(position, 0, text_.size());
    if (at < end && IsWordSeparator(text_[at])) {
        while (at < end && IsWordSeparator(text_[at])) ++at;
    } else {
        while (at < end && !IsBlank(text_[at]) && !IsWordSeparator(text_[at])) ++at;
    }
    while (at < end && IsBlank(text_[at])) ++at;
    return at;
}

qsizetype TLineText::PreviousWord(qsizetype position) const {
    const qsizetype start = std::max<qsizetype>(0, position - kWindow);
    qsizetype at = std::clamp<qsizetype>(position, 0, text_.size());
    while (at > start && IsBlank(text_[at - 1])) --at;
    if (at > start && IsWordSeparator(text_[at - 1])) {
        while (at > start && IsWordSeparator(text_[at - 1])) --at;
    } else {
        while (at > start && !IsBlank(text_[at - 1]) && !IsWordSeparator(text_[at - 1])) --at;
    }
    return at;
}

std::pair<qsizetype, qsizetype> TLineText::WordAt(qsizetype position) const {
    // However long the run: a scan of the characters, with no layout.
    qsizetype start = std::clamp<qsizetype>(position, 0, text_.size()), end = start;
    while (start > 0 && text_[start - 1].isLetterOrNumber()) --start;
    while (end < text_.size() && text_[end].isLetterOrNumber()) ++end;
    if (end == start && end < text_.size()) end = NextCluster(end);  // not in a word: the character itself
    return {start, end};
}

// ---- Edits ---------------------------------------------------------------------

void TLineText::Replace(qsizetype from, qsizetype length, const QString& text, bool typed) {
    Change change{from, text_.mid(from, length), text, anchor_, cursor_, typed};
    text_.replace(from, length, text);
    cursor_ = anchor_ = from + text.size();
    Change* last = undo_.empty() ? nullptr : &undo_.back();
    if (typed && last && last->typed && change.removed.isEmpty() && last->at + last->inserted.size() == from) {
        last->inserted += text;  // typing goes back as one step
    } else {
        undo_.push_back(std::move(change));
    }
    redo_.clear();
}

void TLineText::Insert(const QString& text, bool typed) {
    Replace(SelectionStart(), SelectionEnd() - SelectionStart(), text, typed);
}

void TLineText::RemoveSelection() {
    if (HasSelection()) Insert(QString(), false);
}

void TLineText::RemoveTo(qsizetype position) {
    if (HasSelection()) {
        RemoveSelection();
        return;
    }
    const qsizetype from = std::min(cursor_, position), to = std::max(cursor_, position);
    if (to > from) Replace(from, to - from, QString(), false);
}

void TLineText::DeleteForward() { RemoveTo(NextCluster(cursor_)); }

void TLineText::Backspace() {
    // One character back, a surrogate pair as one, as a line edit does.
    const bool pair = cursor_ > 1 && text_[cursor_ - 1].isLowSurrogate() && text_[cursor_ - 2].isHighSurrogate();
    RemoveTo(std::max<qsizetype>(0, cursor_ - (pair ? 2 : 1)));
}

// Ctrl+Delete and Ctrl+Backspace: a selection goes as it is (older line
// edits extended it by a word move first, and could then delete a word the
// user had not selected, or nothing); otherwise the word move selects and the
// selection goes.
void TLineText::DeleteWordForward() {
    if (!HasSelection()) MoveTo(NextWord(cursor_), true);
    RemoveSelection();
}
void TLineText::DeleteWordBackward() {
    if (!HasSelection()) MoveTo(PreviousWord(cursor_), true);
    RemoveSelection();
}

void TLineText::Undo() {
    if (undo_.empty()) return;
    Change change = std::move(undo_.back());
    undo_.pop_back();
    text_.replace(change.at, change.inserted.size(), change.removed);
    Select(change.anchorBefore, change.cursorBefore);
    redo_.push_back(std::move(change));
}

void TLineText::Redo() {
    if (redo_.empty()) return;
    Change change = std::move(redo_.back());
    redo_.pop_back();
    text_.replace(change.at, change.removed.size(), change.inserted);
    MoveTo(change.at + change.inserted.size(), false);
    undo_.push_back(std::move(change));
}

}  // namespace shell
