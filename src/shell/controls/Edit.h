// The single-line edit field of the forms.
#pragma once

#include <QLineEdit>
#include <QString>

#include "shell/text/LineText.h"

namespace shell {

// A single-line edit field without a length limit.
//
// Qt's own field lays out and draws the whole line on every change and every
// repaint, which for a megabyte takes a tenth of a second or more per key.
// So from kLongText characters on, the field keeps Qt's line control from
// laying the text out (it holds the text without showing it); the text model
// (TLineText) moves, selects and edits, and the field draws the characters in
// view. Laying out and drawing are bounded by what is in view, boundaries by
// the model's window around the cursor.
class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent);

    // Whether Left and Right with a selection put the cursor at the
    // selection's start and end (as on most desktops) or step from the cursor
    // (the Windows keyboard scheme), as the desktop's keyboard scheme has it.
    static bool ArrowsCollapseSelection();

    // Replaces the selection (or inserts at the cursor) with the text.
    void PasteText(const QString& text);
    // QLineEdit::setText, switching to the long-text handling first where
    // the new text needs it (so that Qt never lays a long text out).
    void setText(const QString& text);

    // Texts from this length on are handled by the field itself.
    static constexpr qsizetype kLongText = 4 * 1024;
    // Qt's field records a paste as one undo step per character, and takes
    // some ten milliseconds per thousand characters for it: a paste from this
    // length on goes in as one change, without Qt's history.
    static constexpr qsizetype kLongPaste = 16 * 1024;
    // At most this many characters are laid out for the view.
    static constexpr qsizetype kView = TLineText::kWindow;

    // Where the character at the position stands in the field (null when it
    // is out of view), and the cursor position nearest to a point of the
    // field: for assistive technology, in the long-text view as in Qt's.
    QRect CharacterRect(qsizetype position);
    qsizetype PositionAtPoint(QPoint point);

    bool HoldsLongText() const { return long_; }
    // The first character in view while a long text is shown.
    qsizetype FirstInView() const { return firstInView_; }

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
    // Switches the long-text handling on or off for a text of that length.
    void UseLongTextHandling(qsizetype length);
    // The text, cursor and selection, which may have been set from outside.
    void ModelFromLineControl();
    void LineControlFromModel();
    // Runs the action on the model, between the two.
    template <typename Action>
    void EditThroughModel(Action action);

    // The line the text stands on, as Qt's field has it.
    QRect TextLine() const;
    // Scrolls the view of a long text so that the cursor is in it.
    void ScrollToCursor(double width);
    // The cursor position nearest to the x coordinate, in the view.
    qsizetype PositionAt(int x);

    bool long_ = false;
    TLineText model_;
    qsizetype firstInView_ = 0;
    int tripleClickTimer_ = 0;
};

}  // namespace shell
