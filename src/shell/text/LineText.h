// The text of a single-line field as a model: the text, the cursor and the
// anchor of the selection, the undo and redo history, cluster and word
// boundaries, and every edit and move the field offers. Plain QtCore, no
// widget: the field maps its events to it and draws what it holds.
//
// Made for long texts: every boundary is looked for in a window of at most
// kWindow characters around the position, so a move or an edit looks at a
// bounded part of the text (an edit still moves the characters after it, and
// a text shared with another QString is copied once before it changes).
#pragma once

#include <QString>
#include <vector>

namespace shell {

class TLineText {
public:
    // At most this many characters are looked at on either side of a
    // position for a boundary: a cluster or a word longer than that is
    // stepped through in pieces.
    static constexpr qsizetype kWindow = 512;
    // Characters looked at behind a position for the next cluster boundary
    // (and ahead of it for the previous one): enough for the cluster the
    // position stands in to be recognised from its start.
    static constexpr qsizetype kClusterContext = 32;

    TLineText() = default;
    explicit TLineText(QString text) : text_(std::move(text)), cursor_(text_.size()), anchor_(cursor_) {}

    const QString& Text() const { return text_; }
    qsizetype Cursor() const { return cursor_; }
    // The end of the selection that stays put when the selection is extended.
    qsizetype Anchor() const { return anchor_; }
    bool HasSelection() const { return anchor_ != cursor_; }
    qsizetype SelectionStart() const { return std::min(anchor_, cursor_); }
    qsizetype SelectionEnd() const { return std::max(anchor_, cursor_); }
    QString SelectedText() const { return text_.mid(SelectionStart(), SelectionEnd() - SelectionStart()); }
    // As a line edit decides its direction: by the text's first strong character.
    bool RightToLeft() const { return text_.isRightToLeft(); }

    // Part of the text as a line edit shows it: control characters (other
    // than tab) and line and paragraph separators become blanks. Clusters
    // are found in this form, as the field finds them.
    static QString Shown(const QString& text, qsizetype from, qsizetype to);

    // Takes a text set from outside the model: the history starts anew,
    // unless it is the text the model holds (the same characters' storage).
    void Adopt(const QString& text, qsizetype cursor, qsizetype anchor);

    // ---- Moves
    // Puts the cursor at the position; `mark` extends the selection from its
    // anchor, otherwise the selection is dropped.
    void MoveTo(qsizetype position, bool mark);
    void SelectAll();
    // Selects [start, end) with the cursor at `end`.
    void Select(qsizetype start, qsizetype end);

    // The cluster boundary after / before the position, as the field shows
    // the text (control characters as blanks).
    qsizetype NextCluster(qsizetype position) const;
    qsizetype PreviousCluster(qsizetype position) const;
    // Where a word move goes from the position, as a line edit moves: past
    // a run of punctuation or of other characters, then past blanks (and
    // backwards the other way round).
    qsizetype NextWord(qsizetype position) const;
    qsizetype PreviousWord(qsizetype position) const;
    // The word (a run of letters and digits, however long) at the position,
    // or the cluster there when it is none: what a double click selects.
    std::pair<qsizetype, qsizetype> WordAt(qsizetype position) const;

    // ---- Edits, each one step of the history
    // Replaces the selection (or inserts at the cursor) with the text;
    // `typed` joins it to the previous typing in one step, as typing is
    // undone in a line edit.
    void Insert(const QString& text, bool typed);
    void RemoveSelection();
    // Without a selection: the cluster after the cursor, the character (a
    // surrogate pair as one) before it; with one, the selection. The word
    // deletions remove the selection, or without one, what a word move from
    // the cursor selects.
    void DeleteForward();
    void Backspace();
    void DeleteWordForward();
    void DeleteWordBackward();

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // Takes back the last change, with the cursor and the selection as they
    // were before it.
    void Undo();
    // Repeats the last change taken back, with the cursor after it.
    void Redo();

private:
    struct Change {
        qsizetype at;
        QString removed, inserted;
        qsizetype anchorBefore, cursorBefore;
        bool typed;  // typing that the next typed character may join
    };

    qsizetype ClusterBoundary(qsizetype position, bool forward) const;
    // Replaces [from, from + length) with the text as one change.
    void Replace(qsizetype from, qsizetype length, const QString& text, bool typed);
    // Removes from the cursor to the position, unless there is a selection.
    void RemoveTo(qsizetype position);

    QString text_;
    qsizetype cursor_ = 0;
    qsizetype anchor_ = 0;
    std::vector<Change> undo_, redo_;
};

}  // namespace shell
