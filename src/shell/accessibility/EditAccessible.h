// What a screen reader sees of an edit field: its text, cursor and
// selection, however long the text. Qt's own view of a line edit gives no
// text of a field that lays none out (a long text, see TEdit) and calls it a
// password field; this one reads the field's text, cursor and selection
// from the field itself, and edits through it.
#pragma once

#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>
#include <QAccessibleWidget>

namespace shell {

class TEdit;

class TEditAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
public:
    explicit TEditAccessible(TEdit* edit);

    // Qt's accessibility factory for our fields; installed once by the
    // application object, before anything is asked of them.
    static void InstallFactory();

    QString text(QAccessible::Text which) const override;
    // The value is the field's whole text: a reader (or, in a page, the
    // element a soft keyboard types into) may set it, as typing would.
    void setText(QAccessible::Text which, const QString& text) override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // The text.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // Editing.
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    TEdit* Edit() const;
};

}  // namespace shell
