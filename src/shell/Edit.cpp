#include "shell/Edit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <limits>

namespace shell {

namespace {

// The room Qt's field leaves between its contents and the text.
constexpr int kHorizontalMargin = 2;

// What typing puts into a field, as Qt's field decides it.
bool IsTypedText(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.isEmpty()) return false;
    const QChar c = text.at(0);
    if (c.category() == QChar::Other_Format) return true;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier)) return false;
    if (c.isPrint() || c.category() == QChar::Other_PrivateUse) return true;
    return c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate();
}

// Whether Left and Right with a selection put the cursor at the selection's
// start and end (as on most desktops) or step from the cursor (the Windows
// keyboard scheme): asked of Qt's own field once, so that both agree.
bool ArrowsCollapseSelection() {
    static const bool collapse = [] {
        QLineEdit probe;
        probe.setText(QStringLiteral("abc"));
        probe.setSelection(0, 2);
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(&probe, &right);
        return probe.cursorPosition() == 2;
    }();
    return collapse;
}

// Part of the text as Qt's field shows it: control characters (other than
// tab) and line and paragraph separators become blanks. Clusters are found
// in this form too, as Qt's field finds them.
QString Shown(const QString& text, qsizetype from, qsizetype to) {
    QString shown = text.mid(from, to - from);
    for (QChar& c : shown) {
        if ((c.unicode() < 0x20 && c.unicode() != 0x09) || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator) {
            c = u' ';
        }
    }
    return shown;
}

// A piece of the text laid out on one line, as Qt's field lays out its text.
class TPiece {
public:
    TPiece(const QString& text, qsizetype from, qsizetype to, const QFont& font)
        : from_(from), layout_(Shown(text, from, to), font) {
        QTextOption option = layout_.textOption();
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        option.setTextDirection(Qt::LeftToRight);
        layout_.setTextOption(option);
        layout_.setCacheEnabled(true);
        layout_.beginLayout();
        line_ = layout_.createLine();
        layout_.endLayout();
    }
    qsizetype From() const { return from_; }
    qsizetype To() const { return from_ + layout_.text().size(); }
    double X(qsizetype position) const { return line_.cursorToX(static_cast<int>(position - from_)); }
    qsizetype At(double x) const { return from_ + line_.xToCursor(x); }
    QTextLayout& Layout() { return layout_; }

private:
    qsizetype from_;
    QTextLayout layout_;
    QTextLine line_;
};

}  // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(std::numeric_limits<int>::max());  // no limit on the text's length
    // Texts that grow long by Qt's own editing, and any text that becomes short.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { SetLong(text.size()); });
}

void TEdit::SetLong(qsizetype length) {
    const bool wanted = length >= kLongText;
    if (wanted == long_) return;
    long_ = wanted;
    first_ = 0;
    undo_.clear();
    redo_.clear();
    // The line control keeps the text but lays none of it out.
    setEchoMode(wanted ? QLineEdit::NoEcho : QLineEdit::Normal);
}

void TEdit::setText(const QString& text) {
    SetLong(std::max(text.size(), this->text().size()));  // before Qt could lay it out
    QLineEdit::setText(text);
}

void TEdit::PasteText(const QString& text) {
    if (isReadOnly()) return;
    const qsizetype start = hasSelectedText() ? selectionStart() : cursorPosition();
    const qsizetype length = hasSelectedText() ? selectedText().size() : 0;
    if (!long_ && text.size() < kLongPaste && this->text().size() - length + text.size() < kLongText) {
        insert(text);  // Qt's own paste, undoable in Qt's history
        return;
    }
    Replace(start, length, text, false);
}

void TEdit::Replace(qsizetype from, qsizetype length, const QString& text, bool typed) {
    const QString current = this->text();
    Change change{from, current.mid(from, length), text, cursorPosition(), typed};
    QString next = current;
    next.replace(from, length, text);
    const bool wasLong = long_;
    if (next.size() >= kLongText) SetLong(next.size());  // a text that becomes short switches after it is set
    QLineEdit::setText(next);                            // one change, without Qt's history of one step per character
    setCursorPosition(static_cast<int>(from + text.size()));
    if (!long_ || !wasLong) return;  // the text's history starts with its long form
    Change* last = undo_.empty() ? nullptr : &undo_.back();
    if (typed && last && last->typed && change.removed.isEmpty() && last->at + last->inserted.size() == from) {
        last->inserted += text;  // typing goes back as one step, as in Qt's field
    } else {
        undo_.push_back(std::move(change));
    }
    redo_.clear();
}

void TEdit::RemoveSelection() {
    if (!hasSelectedText() || isReadOnly()) return;
    Replace(selectionStart(), selectionEnd() - selectionStart(), QString(), false);
}

void TEdit::Undo() { Step(false); }
void TEdit::Redo() { Step(true); }

void TEdit::Step(bool forward) {
    std::vector<Change>& from = forward ? redo_ : undo_;
    if (from.empty() || isReadOnly()) return;
    Change change = std::move(from.back());
    from.pop_back();
    QString next = text();
    if (forward) {
        next.replace(change.at, change.removed.size(), change.inserted);
    } else {
        next.replace(change.at, change.inserted.size(), change.removed);
    }
    // A text that becomes short ends the long handling, and its history with it.
    std::vector<Change> undo = std::move(undo_), redo = std::move(redo_);
    QLineEdit::setText(next);  // still long here: Qt lays nothing out
    if (forward) {
        setCursorPosition(static_cast<int>(change.at + change.inserted.size()));
    } else if (!change.removed.isEmpty() && !change.typed) {
        setSelection(static_cast<int>(change.at), static_cast<int>(change.removed.size()));
    } else {
        setCursorPosition(change.cursorBefore);
    }
    if (!long_) return;
    undo_ = std::move(undo);
    redo_ = std::move(redo);
    (forward ? undo_ : redo_).push_back(std::move(change));
}

void TEdit::Copy() const {
    if (hasSelectedText()) QGuiApplication::clipboard()->setText(selectedText());
}

int TEdit::FixedEnd() const {
    if (!hasSelectedText()) return cursorPosition();
    return cursorPosition() == selectionStart() ? selectionEnd() : selectionStart();
}

void TEdit::MoveTo(qsizetype position, bool mark) {
    const int to = static_cast<int>(std::clamp<qsizetype>(position, 0, text().size()));
    if (mark) {
        const int fixed = FixedEnd();
        setSelection(fixed, to - fixed);
        if (to == fixed) setCursorPosition(to);
    } else {
        setCursorPosition(to);
    }
}

// Cluster boundaries are looked for in a window of the text around the
// position: a cluster longer than the window is stepped through in pieces.
qsizetype TEdit::NextBoundary(qsizetype position) const {
    const QString text = this->text();
    if (position >= text.size()) return text.size();
    const qsizetype from = std::max<qsizetype>(0, position - 32), to = std::min(text.size(), position + kView);
    const QString shown = Shown(text, from, to);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, shown);
    finder.setPosition(static_cast<int>(position - from));
    const qsizetype next = finder.toNextBoundary();
    return next < 0 ? to : from + next;
}

qsizetype TEdit::PreviousBoundary(qsizetype position) const {
    const QString text = this->text();
    if (position <= 0) return 0;
    const qsizetype from = std::max<qsizetype>(0, position - kView), to = std::min(text.size(), position + 32);
    const QString shown = Shown(text, from, to);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, shown);
    finder.setPosition(static_cast<int>(position - from));
    const qsizetype previous = finder.toPreviousBoundary();
    return previous < 0 ? from : from + previous;
}

bool TEdit::LongKey(QKeyEvent* event) {
    const bool editable = !isReadOnly();
    const int cursor = cursorPosition();
    if (event == QKeySequence::Undo) {
        Undo();
    } else if (event == QKeySequence::Redo) {
        Redo();
    } else if (event == QKeySequence::SelectAll) {
        selectAll();
    } else if (event == QKeySequence::Copy) {
        Copy();
    } else if (event == QKeySequence::Cut) {
        Copy();
        RemoveSelection();
    } else if (event == QKeySequence::MoveToNextChar || event == QKeySequence::MoveToPreviousChar ||
               event == QKeySequence::SelectNextChar || event == QKeySequence::SelectPreviousChar) {
        // As in Qt's field, the arrows follow the direction of the text's
        // first strong character: in a right-to-left text, Right steps back.
        const bool forward =
            (event == QKeySequence::MoveToNextChar || event == QKeySequence::SelectNextChar) != text().isRightToLeft();
        if (event == QKeySequence::SelectNextChar || event == QKeySequence::SelectPreviousChar) {
            MoveTo(forward ? NextBoundary(cursor) : PreviousBoundary(cursor), true);
        } else if (hasSelectedText() && ArrowsCollapseSelection()) {
            MoveTo(event == QKeySequence::MoveToNextChar ? selectionEnd() : selectionStart(), false);
        } else {
            MoveTo(forward ? NextBoundary(cursor) : PreviousBoundary(cursor), false);
        }
    } else if (event == QKeySequence::MoveToStartOfLine || event == QKeySequence::MoveToStartOfBlock ||
               event == QKeySequence::MoveToStartOfDocument) {
        MoveTo(0, false);
    } else if (event == QKeySequence::MoveToEndOfLine || event == QKeySequence::MoveToEndOfBlock ||
               event == QKeySequence::MoveToEndOfDocument) {
        MoveTo(text().size(), false);
    } else if (event == QKeySequence::SelectStartOfLine || event == QKeySequence::SelectStartOfBlock ||
               event == QKeySequence::SelectStartOfDocument) {
        MoveTo(0, true);
    } else if (event == QKeySequence::SelectEndOfLine || event == QKeySequence::SelectEndOfBlock ||
               event == QKeySequence::SelectEndOfDocument) {
        MoveTo(text().size(), true);
    } else if (event == QKeySequence::MoveToNextWord || event == QKeySequence::MoveToPreviousWord ||
               event == QKeySequence::SelectNextWord || event == QKeySequence::SelectPreviousWord) {
        // By words within the window around the cursor.
        const bool next = event == QKeySequence::MoveToNextWord || event == QKeySequence::SelectNextWord;
        const QString text = this->text();
        const qsizetype from = std::max<qsizetype>(0, cursor - kView), to = std::min(text.size(), cursor + kView);
        QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text.constData() + from, static_cast<int>(to - from));
        finder.setPosition(static_cast<int>(cursor - from));
        qsizetype at = next ? finder.toNextBoundary() : finder.toPreviousBoundary();
        at = at < 0 ? (next ? to : from) : from + at;
        MoveTo(at, event == QKeySequence::SelectNextWord || event == QKeySequence::SelectPreviousWord);
    } else if (event == QKeySequence::Delete || event == QKeySequence::DeleteEndOfWord ||
               event == QKeySequence::DeleteStartOfWord) {
        if (!editable) return true;
        if (hasSelectedText()) {
            RemoveSelection();
        } else if (event == QKeySequence::Delete) {
            Replace(cursor, NextBoundary(cursor) - cursor, QString(), false);
        }
    } else if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier)) {
        if (!editable) return true;
        if (hasSelectedText()) {
            RemoveSelection();
        } else if (cursor > 0) {
            // One character back, a surrogate pair as one, as Qt's field does.
            const QString text = this->text();
            const int length =
                cursor > 1 && text[cursor - 1].isLowSurrogate() && text[cursor - 2].isHighSurrogate() ? 2 : 1;
            Replace(cursor - length, length, QString(), false);
        }
    } else if (editable && IsTypedText(*event)) {
        const qsizetype start = hasSelectedText() ? selectionStart() : cursor;
        const qsizetype length = hasSelectedText() ? selectionEnd() - selectionStart() : 0;
        Replace(start, length, event->text(), true);
    } else {
        return false;
    }
    return true;
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Paste) {
        PasteText(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
        event->accept();
        return;
    }
    if (long_ && LongKey(event)) {
        update();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    const auto rewire = [&](const char* name, bool enabled, auto command) {
        if (QAction* action = menu->findChild<QAction*>(QString::fromLatin1(name))) {
            action->disconnect();
            action->setEnabled(enabled);
            connect(action, &QAction::triggered, this, command);
        }
    };
    const bool editable = !isReadOnly();
    rewire("edit-paste", editable && !QGuiApplication::clipboard()->text().isEmpty(),
           [this] { PasteText(QGuiApplication::clipboard()->text(QClipboard::Clipboard)); });
    if (long_) {
        // Qt's menu treats a field that shows no text as a password field.
        rewire("edit-undo", editable && !undo_.empty(), [this] { Undo(); });
        rewire("edit-redo", editable && !redo_.empty(), [this] { Redo(); });
        rewire("edit-cut", editable && hasSelectedText(), [this] {
            Copy();
            RemoveSelection();
        });
        rewire("edit-copy", hasSelectedText(), [this] { Copy(); });
        rewire("edit-delete", editable && hasSelectedText(), [this] { RemoveSelection(); });
        rewire("select-all", !text().isEmpty(), [this] { selectAll(); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// ---- Long texts: the view ------------------------------------------------------

QRect TEdit::TextLine() const {
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect contents =
        style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    const int height = fontMetrics().height();
    const int top = contents.y() + (contents.height() - height + 1) / 2;  // centred, as Qt does
    return {contents.x() + kHorizontalMargin, top, contents.width() - 2 * kHorizontalMargin, height};
}

void TEdit::ScrollToCursor(const QString& text, double width) {
    const qsizetype cursor = cursorPosition();
    first_ = std::min({first_, text.size(), cursor});
    // The cursor must stand within the line: scroll right as far as needed.
    if (cursor - first_ > kView / 2) first_ = cursor - kView / 2;
    {
        const TPiece piece(text, first_, std::min(text.size(), first_ + kView), font());
        const double x = piece.X(cursor);
        if (x > width - 1) first_ = piece.At(x - (width - 1) + 0.5);
        if (first_ < cursor && piece.X(first_) + (width - 1) < x) first_ = std::min(first_ + 1, cursor);
    }
    // No empty room after the text's end while its start is out of view.
    if (first_ > 0 && text.size() - first_ < kView) {
        const TPiece tail(text, std::max<qsizetype>(0, text.size() - kView), text.size(), font());
        const double end = tail.X(text.size());
        if (end - tail.X(first_) < width - 1) {
            qsizetype start = tail.At(std::max(0.0, end - (width - 1)));
            if (tail.X(start) < end - (width - 1)) start = std::min(start + 1, text.size());
            first_ = std::min(first_, std::max<qsizetype>(start, tail.From() == 0 ? 0 : tail.From()));
        }
    }
}

int TEdit::PositionAt(int x) {
    const QString text = this->text();
    const QRect line = TextLine();
    ScrollToCursor(text, line.width());
    const TPiece piece(text, first_, std::min(text.size(), first_ + kView), font());
    return static_cast<int>(piece.At(x - line.left()));
}

void TEdit::paintEvent(QPaintEvent* event) {
    if (!long_) {
        QLineEdit::paintEvent(event);
        return;
    }
    const QString text = this->text();
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    painter.setClipRect(
        style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins()));

    const QRect line = TextLine();
    ScrollToCursor(text, line.width());
    // The characters in view, a bounded number of them, drawn as Qt's field draws its text.
    TPiece piece(text, first_, std::min(text.size(), first_ + kView), font());
    const QPointF origin(line.left() - piece.X(first_), line.top());
    QList<QTextLayout::FormatRange> selections;
    if (hasSelectedText()) {
        const qsizetype start = std::clamp<qsizetype>(selectionStart(), piece.From(), piece.To());
        const qsizetype end = std::clamp<qsizetype>(selectionEnd(), piece.From(), piece.To());
        if (end > start) {
            QTextLayout::FormatRange range;
            range.start = static_cast<int>(start - piece.From());
            range.length = static_cast<int>(end - start);
            range.format.setBackground(palette().brush(QPalette::Highlight));
            range.format.setForeground(palette().brush(QPalette::HighlightedText));
            selections.append(range);
        }
    }
    painter.setPen(palette().color(QPalette::Text));
    piece.Layout().draw(&painter, origin, selections);
    if (!hasSelectedText() && hasFocus() && !isReadOnly()) {
        const int cursorWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this);
        piece.Layout().drawCursor(&painter, origin, static_cast<int>(cursorPosition() - piece.From()), cursorWidth);
    }
}

// ---- Long texts: the mouse ------------------------------------------------------

void TEdit::mousePressEvent(QMouseEvent* event) {
    if (!long_ || (event->button() != Qt::LeftButton && event->button() != Qt::MiddleButton)) {
        QLineEdit::mousePressEvent(event);
        return;
    }
    if (event->button() == Qt::LeftButton && tripleClickTimer_ != 0) {
        selectAll();  // the third click
        killTimer(tripleClickTimer_);
        tripleClickTimer_ = 0;
        event->accept();
        return;
    }
    const int position = PositionAt(event->position().toPoint().x());
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ShiftModifier)) {
        MoveTo(position, true);  // extends the selection from its fixed end (or from the cursor)
    } else {
        setCursorPosition(position);
    }
    event->accept();
}

void TEdit::mouseMoveEvent(QMouseEvent* event) {
    if (!long_ || !(event->buttons() & Qt::LeftButton)) {
        QLineEdit::mouseMoveEvent(event);
        return;
    }
    // From the end that stays put: where the press left the cursor, also when
    // the text became long during the drag.
    MoveTo(PositionAt(event->position().toPoint().x()), true);
    event->accept();
}

void TEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!long_ || event->button() != Qt::LeftButton) {
        QLineEdit::mouseDoubleClickEvent(event);
        return;
    }
    // Selects the word (the run of letters and digits) under the pointer.
    const QString text = this->text();
    const qsizetype at = PositionAt(event->position().toPoint().x());
    qsizetype start = at, end = at;
    while (start > 0 && text[start - 1].isLetterOrNumber()) --start;
    while (end < text.size() && text[end].isLetterOrNumber()) ++end;
    if (end == start && end < text.size()) end = NextBoundary(end);  // not in a word: the character itself
    setSelection(static_cast<int>(start), static_cast<int>(end - start));
    tripleClickTimer_ = startTimer(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    event->accept();
}

void TEdit::timerEvent(QTimerEvent* event) {
    if (event->timerId() == tripleClickTimer_) {
        killTimer(tripleClickTimer_);
        tripleClickTimer_ = 0;
        return;
    }
    QLineEdit::timerEvent(event);
}

void TEdit::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button pastes the X11 selection.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() && !isReadOnly()) {
        const QString selection = QGuiApplication::clipboard()->text(QClipboard::Selection);
        if (long_ || selection.size() >= kLongPaste) {
            deselect();
            PasteText(selection);
            event->accept();
            return;
        }
    }
    QLineEdit::mouseReleaseEvent(event);
}

}  // namespace shell
