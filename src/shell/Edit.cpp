// The edit field: no length limit, long pastes as one change, and long texts
// drawn from the part in view.
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <limits>

#include "shell/Forms.h"

namespace shell {

namespace {
// The room Qt's field leaves between its contents and the text.
constexpr int kHorizontalMargin = 2;
}  // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(std::numeric_limits<int>::max());  // no limit on the text's length
}

void TEdit::PasteText(const QString& text) {
    if (isReadOnly()) return;
    if (text.size() < kLongPaste) {
        insert(text);
        return;
    }
    const QString current = this->text();
    const qsizetype start = hasSelectedText() ? selectionStart() : cursorPosition();
    const qsizetype length = hasSelectedText() ? selectedText().size() : 0;
    setText(current.left(start) + text + current.mid(start + length));
    setCursorPosition(static_cast<int>(start + text.size()));
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Paste) {
        PasteText(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    if (QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        paste->disconnect();
        connect(paste, &QAction::triggered, this,
                [this] { PasteText(QGuiApplication::clipboard()->text(QClipboard::Clipboard)); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// ---- Long texts -------------------------------------------------------------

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
    const QFontMetricsF metrics(font());
    const qsizetype cursor = cursorPosition();
    first_ = std::min({first_, text.size(), cursor});
    // The cursor (one pixel) must stand within the line: scroll right as
    // far as needed, measuring back from the cursor.
    double used = 0;
    qsizetype start = cursor;
    while (start > first_) {
        const double advance = metrics.horizontalAdvance(text[start - 1]);
        if (used + advance > width - 1) break;
        used += advance;
        --start;
    }
    if (start > first_) first_ = start;
    // No empty room after the text's end while its start is out of view.
    constexpr qsizetype kNearTheEnd = 1024;
    if (text.size() - first_ < kNearTheEnd) {
        double rest = metrics.horizontalAdvance(text.mid(first_));
        while (first_ > 0) {
            const double advance = metrics.horizontalAdvance(text[first_ - 1]);
            if (rest + advance > width - 1) break;
            rest += advance;
            --first_;
        }
    }
}

int TEdit::PositionAt(int x) {
    const QString text = this->text();
    const QRect line = TextLine();
    ScrollToCursor(text, line.width());
    const QFontMetricsF metrics(font());
    double left = line.left();
    qsizetype position = first_;
    while (position < text.size()) {  // ends within the field's width
        const double advance = metrics.horizontalAdvance(text[position]);
        if (x < left + advance / 2) break;
        left += advance;
        ++position;
    }
    return static_cast<int>(position);
}

void TEdit::paintEvent(QPaintEvent* event) {
    if (!ShowsLongText()) {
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
    // The characters in view, and one more for a glyph cut by the edge.
    const QFontMetricsF metrics(font());
    qsizetype count = 0;
    for (double width = 0; first_ + count < text.size() && width <= line.width(); ++count) {
        width += metrics.horizontalAdvance(text[first_ + count]);
    }
    const QString shown = text.mid(first_, count + 1);
    const auto xOf = [&](qsizetype position) {
        const qsizetype inView = std::clamp<qsizetype>(position - first_, 0, shown.size());
        return line.left() + metrics.horizontalAdvance(shown.left(inView));
    };
    const QPointF baseline(line.left(), line.top() + metrics.ascent());
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(baseline, shown);

    if (hasSelectedText()) {
        const double left = xOf(selectionStart()), right = xOf(selectionEnd());
        if (right > left) {
            const QRect band = QRectF(left, line.top(), right - left, metrics.height()).toAlignedRect();
            painter.fillRect(band, palette().brush(QPalette::Highlight));
            painter.setClipRect(band, Qt::IntersectClip);
            painter.setPen(palette().color(QPalette::HighlightedText));
            painter.drawText(baseline, shown);
        }
    } else if (hasFocus() && !isReadOnly()) {
        const int cursorWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this);
        painter.fillRect(QRectF(xOf(cursorPosition()), line.top(), cursorWidth, metrics.height()),
                         palette().color(QPalette::Text));
    }
}

void TEdit::mousePressEvent(QMouseEvent* event) {
    if (!ShowsLongText() || (event->button() != Qt::LeftButton && event->button() != Qt::MiddleButton)) {
        QLineEdit::mousePressEvent(event);
        return;
    }
    const int position = PositionAt(event->position().toPoint().x());
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ShiftModifier)) {
        // Extends the selection from its fixed end (or from the cursor).
        if (hasSelectedText()) {
            anchor_ = cursorPosition() == selectionStart() ? selectionEnd() : selectionStart();
        } else {
            anchor_ = cursorPosition();
        }
        setSelection(anchor_, position - anchor_);
    } else {
        anchor_ = position;
        setCursorPosition(position);
    }
    event->accept();
}

void TEdit::mouseMoveEvent(QMouseEvent* event) {
    if (!ShowsLongText() || !(event->buttons() & Qt::LeftButton)) {
        QLineEdit::mouseMoveEvent(event);
        return;
    }
    const int position = PositionAt(event->position().toPoint().x());
    setSelection(anchor_, position - anchor_);
    event->accept();
}

void TEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!ShowsLongText() || event->button() != Qt::LeftButton) {
        QLineEdit::mouseDoubleClickEvent(event);
        return;
    }
    // Selects the word (the run of letters and digits) under the pointer.
    const QString text = this->text();
    const qsizetype at = PositionAt(event->position().toPoint().x());
    qsizetype start = at, end = at;
    while (start > 0 && text[start - 1].isLetterOrNumber()) --start;
    while (end < text.size() && text[end].isLetterOrNumber()) ++end;
    if (end == start && end < text.size()) ++end;  // not in a word: the character itself
    anchor_ = static_cast<int>(start);
    setSelection(static_cast<int>(start), static_cast<int>(end - start));
    event->accept();
}

void TEdit::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button pastes the X11 selection.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() && !isReadOnly()) {
        const QString selection = QGuiApplication::clipboard()->text(QClipboard::Selection);
        if (selection.size() >= kLongPaste) {
            deselect();
            PasteText(selection);
            event->accept();
            return;
        }
    }
    QLineEdit::mouseReleaseEvent(event);
}

}  // namespace shell
