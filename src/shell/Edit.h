// The single-line edit field of the forms.
#pragma once

#include <QLineEdit>
#include <QString>
#include <vector>

namespace shell {

// A single-line edit field without a length limit.
//
// Qt's own field lays out and draws the whole line on every change and every
// repaint, which for a megabyte takes a tenth of a second or more per key.
// So from kLongText characters on, the field keeps the line control from
// laying the text out (it holds the text without showing it) and does the
// rest itself, with work bounded by what is in view rather than by what is
// held: drawing the characters in view, moving the cursor by characters
// (grapheme clusters), selecting by keys and mouse, the clipboard, and undo.
// A long paste goes in as one change.
class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent);

    // Replaces the selection (or inserts at the cursor) with the text.
    void PasteText(const QString& text);
    // QLineEdit::setText, switching to the long-text handling first where
    // the new text needs it (so that Qt never lays a long text out).
    void setText(const QString& text);

    static constexpr qsizetype kLongPaste = 16 * 1024;
    // Texts from this length on are handled by the field itself.
    static constexpr qsizetype kLongText = 4 * 1024;
    // At most this many characters are measured or drawn for the view, and
    // looked at around the cursor for a cluster's boundaries.
    static constexpr qsizetype kView = 512;
    bool HoldsLongText() const { return long_; }
    // The first character in view while a long text is shown.
    qsizetype FirstInView() const { return first_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // One change of a long text, for undo and redo.
    struct Change {
        qsizetype at;
        QString removed, inserted;
        int cursorBefore;
        bool typed;  // typing that the next typed character may join
    };

    // Switches the long-text handling on or off for a text of that length.
    void SetLong(qsizetype length);
    // Replaces [from, from + length) with the text as one change.
    void Replace(qsizetype from, qsizetype length, const QString& text, bool typed);
    void RemoveSelection();
    void Undo();
    void Redo();
    // Undoes (or redoes) the last change of the history.
    void Step(bool forward);
    void Copy() const;
    // Handles a key for a long text; false for keys that Qt's field handles
    // alike at any length.
    bool LongKey(QKeyEvent* event);
    // Moves the cursor (extending the selection when `mark`).
    void MoveTo(qsizetype position, bool mark);
    // The cluster boundary after / before the position.
    qsizetype NextBoundary(qsizetype position) const;
    qsizetype PreviousBoundary(qsizetype position) const;
    // The end of the selection that stays put when it is extended.
    int FixedEnd() const;

    // The line the text stands on, as Qt's field has it.
    QRect TextLine() const;
    // Scrolls the view of a long text so that the cursor is in it.
    void ScrollToCursor(const QString& text, double width);
    // The cursor position nearest to the x coordinate, in the view.
    int PositionAt(int x);

    bool long_ = false;
    qsizetype first_ = 0;
    int tripleClickTimer_ = 0;
    std::vector<Change> undo_, redo_;
};

}  // namespace shell
