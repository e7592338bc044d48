#include "shell/controls/Edit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <algorithm>
#include <limits>

#include "shell/text/LineTextKeys.h"

namespace shell {

namespace {

// The room Qt's field leaves between its contents and the text.
constexpr int kHorizontalMargin = 2;

// Part of the text laid out on one line, as Qt's field lays out its text
// (control characters and line separators shown as blanks).
class TLaidOutSpan {
public:
    TLaidOutSpan(const QString& text, qsizetype from, qsizetype to, const QFont& font) : from_(from) {
        layout_.setText(TLineText::Shown(text, from, to));
        layout_.setFont(font);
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

// Asked of Qt's own field once, so that both agree.
bool TEdit::ArrowsCollapseSelection() {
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

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(std::numeric_limits<int>::max());  // no limit on the text's length
    // Texts that grow long by Qt's own editing, and any text that becomes short.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { UseLongTextHandling(text.size()); });
}

void TEdit::UseLongTextHandling(qsizetype length) {
    const bool wanted = length >= kLongText;
    if (wanted == long_) return;
    long_ = wanted;
    firstInView_ = 0;
    model_ = TLineText();  // the history starts anew
    // The line control keeps the text but lays none of it out.
    setEchoMode(wanted ? QLineEdit::NoEcho : QLineEdit::Normal);
}

void TEdit::setText(const QString& text) {
    UseLongTextHandling(std::max(text.size(), this->text().size()));  // before Qt could lay it out
    QLineEdit::setText(text);
}

void TEdit::ModelFromLineControl() {
    const int cursor = cursorPosition();
    int anchor = cursor;
    if (hasSelectedText()) anchor = cursor == selectionStart() ? selectionEnd() : selectionStart();
    model_.Adopt(text(), cursor, anchor);
}

void TEdit::LineControlFromModel() {
    // An edit leaves the model with text storage of its own; the line control
    // then shares it. A text that becomes short ends the long handling (and
    // the model) here.
    const int cursor = static_cast<int>(model_.Cursor()), anchor = static_cast<int>(model_.Anchor());
    if (model_.Text().constData() != text().constData()) QLineEdit::setText(model_.Text());
    if (anchor == cursor) {
        setCursorPosition(cursor);
    } else {
        setSelection(anchor, cursor - anchor);
    }
    update();
}

template <typename Action>
void TEdit::EditThroughModel(Action action) {
    ModelFromLineControl();
    action(model_);
    LineControlFromModel();
}

void TEdit::PasteText(const QString& text) {
    if (isReadOnly()) return;
    const qsizetype result = this->text().size() - selectionLength() + text.size();
    if (!long_ && text.size() < kLongPaste && result < kLongText) {
        insert(text);  // Qt's own paste, undoable in Qt's history
        return;
    }
    UseLongTextHandling(std::max(result, this->text().size()));  // before the line control holds it
    EditThroughModel([&](TLineText& model) { model.Insert(text, false); });
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        PasteText(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
        event->accept();
        return;
    }
    if (!long_ && !isReadOnly() && hasSelectedText() &&
        (event->matches(QKeySequence::DeleteEndOfWord) || event->matches(QKeySequence::DeleteStartOfWord))) {
        // A selection goes as it is, as the long text's model has it (Qt's
        // field of 6.4 first extended it by a word move, and then deleted a word
        // that was not selected, or nothing).
        del();
        event->accept();
        return;
    }
    if (long_) {
        ModelFromLineControl();
        if (TLineTextKeys::Apply(model_, *event, {!isReadOnly(), ArrowsCollapseSelection()})) {
            LineControlFromModel();
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

namespace {
// A command of Qt's context menu of a line edit: by its object name where Qt
// gives one, otherwise by its text as Qt's field writes it (in the language
// of the translation in use).
QAction* FindMenuCommand(const QMenu& menu, const char* objectName, const char* text) {
    const QString wanted = QLineEdit::tr(text);
    for (QAction* action : menu.actions()) {
        if (action->objectName() == QLatin1String(objectName)) return action;
        if (action->objectName().isEmpty() && action->text().section(u'\t', 0, 0) == wanted) return action;
    }
    return nullptr;
}
}  // namespace

void TEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    const auto rewire = [&](const char* name, const char* text, bool enabled, auto command) {
        if (QAction* action = FindMenuCommand(*menu, name, text)) {
            action->disconnect();
            action->setEnabled(enabled);
            connect(action, &QAction::triggered, this, command);
        }
    };
    const bool editable = !isReadOnly();
    rewire("edit-paste", "&Paste", editable && !QGuiApplication::clipboard()->text().isEmpty(),
           [this] { PasteText(QGuiApplication::clipboard()->text(QClipboard::Clipboard)); });
    if (long_) {
        // Qt's menu treats a field that shows no text as a password field.
        ModelFromLineControl();
        const auto copy = [this] { QGuiApplication::clipboard()->setText(selectedText()); };
        const auto edit = [this](void (TLineText::*command)()) {
            return [this, command] { EditThroughModel([command](TLineText& m) { (m.*command)(); }); };
        };
        rewire("edit-undo", "&Undo", editable && model_.CanUndo(), edit(&TLineText::Undo));
        rewire("edit-redo", "&Redo", editable && model_.CanRedo(), edit(&TLineText::Redo));
        rewire("edit-cut", "Cu&t", editable && hasSelectedText(), [copy, remove = edit(&TLineText::RemoveSelection)] {
            copy();
            remove();
        });
        rewire("edit-copy", "&Copy", hasSelectedText(), copy);
        rewire("edit-delete", "Delete", editable && hasSelectedText(), edit(&TLineText::RemoveSelection));
        rewire("select-all", "Select All", !text().isEmpty(), edit(&TLineText::SelectAll));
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

void TEdit::ScrollToCursor(double width) {
    const QString text = this->text();
    const qsizetype cursor = cursorPosition();
    const double room = width - 1;  // the cursor's own pixel stands inside the line too
    qsizetype& first = firstInView_;
    first = std::min({first, text.size(), cursor});
    // The cursor must stand within the line: scroll right as far as needed.
    if (cursor - first > kView / 2) first = cursor - kView / 2;
    {
        const TLaidOutSpan span(text, first, std::min(text.size(), first + kView), font());
        const double x = span.X(cursor);
        // The position nearest to where the line must begin (half a pixel on,
        // so that a tie does not fall before it), one on if that still leaves
        // the cursor outside.
        if (x > room) first = span.At(x - room + 0.5);
        if (first < cursor && span.X(first) + room < x) first = std::min(first + 1, cursor);
    }
    // No empty room after the text's end while its start is out of view.
    if (first > 0 && text.size() - first < kView) {
        const TLaidOutSpan tail(text, std::max<qsizetype>(0, text.size() - kView), text.size(), font());
        const double end = tail.X(text.size());
        if (end - tail.X(first) < room) {
            qsizetype start = tail.At(std::max(0.0, end - room));
            if (tail.X(start) < end - room) start = std::min(start + 1, text.size());
            first = std::min(first, start);
        }
    }
}

QRect TEdit::CharacterRect(qsizetype position) {
    const QString text = this->text();
    if (position < 0 || position >= text.size()) return {};
    const QRect line = TextLine();
    double left = 0, right = 0;
    if (long_) {
        ScrollToCursor(line.width());
        const qsizetype end = std::min(text.size(), firstInView_ + kView);
        if (position < firstInView_ || position >= end) return {};
        const TLaidOutSpan span(text, firstInView_, end, font());
        left = line.left() + span.X(position) - span.X(firstInView_);
        right = line.left() + span.X(position + 1) - span.X(firstInView_);
    } else {
        // Measured from the cursor, which Qt's field places where it scrolled to.
        const QString shown = displayText();
        const QFontMetricsF metrics(font());
        const double cursor = cursorRect().center().x();
        left = cursor + metrics.horizontalAdvance(shown.left(position)) -
               metrics.horizontalAdvance(shown.left(cursorPosition()));
        right = left + metrics.horizontalAdvance(shown.mid(position, 1));
    }
    const QRect place(QPoint(qRound(left), line.top()), QPoint(qRound(right) - 1, line.bottom()));
    return place.intersects(rect()) ? place : QRect();
}

qsizetype TEdit::PositionAtPoint(QPoint point) { return long_ ? PositionAt(point.x()) : cursorPositionAt(point); }

qsizetype TEdit::PositionAt(int x) {
    const QString text = this->text();
    const QRect line = TextLine();
    ScrollToCursor(line.width());
    const TLaidOutSpan span(text, firstInView_, std::min(text.size(), firstInView_ + kView), font());
    return span.At(x - line.left());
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
    ScrollToCursor(line.width());
    // The characters in view, a bounded number of them, drawn as Qt's field draws its text.
    TLaidOutSpan piece(text, firstInView_, std::min(text.size(), firstInView_ + kView), font());
    const QPointF origin(line.left() - piece.X(firstInView_), line.top());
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
        EditThroughModel([](TLineText& m) { m.SelectAll(); });  // the third click
        killTimer(tripleClickTimer_);
        tripleClickTimer_ = 0;
        event->accept();
        return;
    }
    const qsizetype position = PositionAt(event->position().toPoint().x());
    // Shift and a click extend the selection from its anchor (or from the cursor).
    const bool mark = event->button() == Qt::LeftButton && (event->modifiers() & Qt::ShiftModifier);
    EditThroughModel([&](TLineText& m) { m.MoveTo(position, mark); });
    event->accept();
}

void TEdit::mouseMoveEvent(QMouseEvent* event) {
    if (!long_ || !(event->buttons() & Qt::LeftButton)) {
        QLineEdit::mouseMoveEvent(event);
        return;
    }
    // From the anchor: where the press left the cursor, also when the text
    // became long during the drag.
    const qsizetype position = PositionAt(event->position().toPoint().x());
    EditThroughModel([&](TLineText& m) { m.MoveTo(position, true); });
    event->accept();
}

void TEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!long_ || event->button() != Qt::LeftButton) {
        QLineEdit::mouseDoubleClickEvent(event);
        return;
    }
    // Selects the word (the run of letters and digits) under the pointer.
    const qsizetype at = PositionAt(event->position().toPoint().x());
    EditThroughModel([&](TLineText& m) {
        const auto [start, end] = m.WordAt(at);
        m.Select(start, end);
    });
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
    // The middle button pastes the X11 selection where the press put the
    // cursor, as every other paste: the field decides between Qt's own
    // insertion and one change of a long text.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() && !isReadOnly()) {
        deselect();
        PasteText(QGuiApplication::clipboard()->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

}  // namespace shell
