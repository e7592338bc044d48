/*
 * Presents an edit field to assistive tools and carries their changes back into it. Nothing is
 * cached: each query reads the field afresh, so answers follow whatever the user has typed. Every
 * text change, whether setting the value, inserting or deleting, ends in replaceText, which
 * selects the range and pastes over it. Offsets count UTF-16 units from 0.
 */
#include "shell/accessibility/EditAccessible.h"

#include <algorithm>

#include "shell/controls/Edit.h"

namespace shell {

namespace {
QAccessibleInterface* EditFactory(const QString& className, QObject* object) {
    // Qt asks with the object's own class name and then with those of its base classes, so a
    // subclass of TEdit is still served when its turn comes to this name. Returning null lets Qt
    // go on looking.
    if (className != QLatin1String(TEdit::staticMetaObject.className())) return nullptr;
    auto* edit = qobject_cast<TEdit*>(object);
    return edit ? new TEditAccessible(edit) : nullptr;
}

// A QLineEdit holds at most INT_MAX characters: every length fits an int.
int Narrow(qsizetype n) { return static_cast<int>(n); }
}  // namespace

TEditAccessible::TEditAccessible(TEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

void TEditAccessible::InstallFactory() {
    // The static's initialiser runs on the first call only; the comma expression gives it a value,
    // as installFactory returns none.
    static const bool installed = (QAccessible::installFactory(EditFactory), true);
    Q_UNUSED(installed);
}

// The cast needs no check because the constructor accepts only a TEdit.
TEdit* TEditAccessible::Edit() const { return static_cast<TEdit*>(widget()); }

QString TEditAccessible::text(QAccessible::Text which) const {
    if (which == QAccessible::Value) return Edit()->text();
    return QAccessibleWidget::text(which);  // the name: the accessible name, or the label's
}

void TEditAccessible::setText(QAccessible::Text which, const QString& text) {
    if (which != QAccessible::Value) {
        QAccessibleWidget::setText(which, text);
        return;
    }
    // An unchanged value causes no edit, so the cursor and selection stay as they are.
    if (text != Edit()->text()) replaceText(0, characterCount(), text);
}

QAccessible::State TEditAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = Edit()->isReadOnly();
    state.editable = !state.readOnly;
    state.selectableText = true;
    return state;
}

void* TEditAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The caller gets a bare void pointer, so the cast must first pick the right base: with
    // several bases, each lies at its own address within the object.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void TEditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    // A field has at most one selection, so only index 0 can exist; anything else reports the
    // empty range 0 to 0.
    if (selectionIndex != 0 || !Edit()->hasSelectedText()) return;
    *startOffset = Edit()->selectionStart();
    *endOffset = Edit()->selectionEnd();
}

int TEditAccessible::selectionCount() const { return Edit()->hasSelectedText() ? 1 : 0; }

void TEditAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void TEditAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) Edit()->deselect();
}

void TEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) return;
    const int length = characterCount();
    // Offsets from outside may be out of range. In a text of 5 characters, 2 to 9 becomes 2 to 5,
    // and the field is given start 2 and length 3.
    startOffset = std::clamp(startOffset, 0, length);
    endOffset = std::clamp(endOffset, 0, length);
    Edit()->setSelection(startOffset, endOffset - startOffset);
}

int TEditAccessible::cursorPosition() const { return Edit()->cursorPosition(); }

void TEditAccessible::setCursorPosition(int position) {
    Edit()->setCursorPosition(std::clamp(position, 0, characterCount()));
}

QString TEditAccessible::text(int startOffset, int endOffset) const {
    const QString text = Edit()->text();
    // With "hello", 2 to -1 gives "llo". The start is then limited by the corrected end, so a
    // reversed range such as 4 to 2 yields an empty text, not a negative length.
    if (endOffset < 0 || endOffset > text.size()) endOffset = Narrow(text.size());  // -1: to the end
    startOffset = std::clamp(startOffset, 0, endOffset);
    return text.mid(startOffset, endOffset - startOffset);
}

int TEditAccessible::characterCount() const { return Narrow(Edit()->text().size()); }

QRect TEditAccessible::characterRect(int offset) const {
    // The field answers in its own coordinates while accessibility works in screen coordinates; a
    // null rectangle is passed on unmoved.
    const QRect place = Edit()->CharacterRect(offset);
    return place.isNull() ? place : place.translated(Edit()->mapToGlobal(QPoint(0, 0)));
}

int TEditAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint local = Edit()->mapFromGlobal(point);
    // A point outside the field has no character, which -1 reports.
    if (!Edit()->rect().contains(local)) return -1;
    return Narrow(Edit()->PositionAtPoint(local));
}

void TEditAccessible::scrollToSubstring(int startIndex, int endIndex) {
    // The view follows the cursor: putting it at the end, then at the start,
    // brings as much of the piece into view as fits.
    setCursorPosition(endIndex);
    setCursorPosition(startIndex);
}

QString TEditAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    // One run of text without attributes of its own.
    *startOffset = offset < 0 || offset > characterCount() ? -1 : 0;
    *endOffset = *startOffset < 0 ? -1 : characterCount();
    return {};
}

void TEditAccessible::deleteText(int startOffset, int endOffset) { replaceText(startOffset, endOffset, {}); }

void TEditAccessible::insertText(int offset, const QString& text) { replaceText(offset, offset, text); }

void TEditAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    // This one check covers setText, insertText and deleteText too, as they all pass through here.
    if (Edit()->isReadOnly()) return;
    setSelection(0, startOffset, endOffset);
    // An empty range selects nothing for the paste to replace, so the cursor must mark where the
    // text goes in.
    if (startOffset == endOffset) setCursorPosition(startOffset);
    Edit()->PasteText(text);
}

}  // namespace shell
