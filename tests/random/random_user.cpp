/*
 * Plays a seeded random user against the program's real windows and reports the first thing that
 * goes wrong. RunRandomUser creates the windows and then repeats three stages: User::Step performs
 * an action and notes what it should lead to, the event loop runs, and User::Check compares.
 * Results are judged against a direct call of calc::ComputeForce, and editing in long texts
 * against a plain QLineEdit given the same key. Qt's own warnings are gathered in a global string
 * by a message handler and count as failures too.
 */
#include "random_user.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

#include "calc/calc.h"
#include "shell/application/Application.h"
#include "shell/frame/MenuBar.h"
#include "windows/ProgramWindows.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"

namespace {

// What is typed and pasted: digits and the number's own signs, Latin and
// Cyrillic letters, Hebrew and Arabic, combining marks, zero-width and
// direction marks, emoji (surrogate pairs) and control characters.
const std::u32string kAlphabet =
    U"0123456789.-+eE x,ФїЄґабвАБВ\u05D0\u05D1\u05E9\u0627\u0644\u0645\u0301\u0308\u200B\u200D\u200E\u202E"
    U"\U0001F600\U0001F44D\U0001F3FD\t\x01\x1B";

// Global because a Qt message handler is a plain function with no place for an object. It is
// emptied once at the start of a run; the first warning ends the run, so there is no need to clear
// it between steps.
QString Warnings;
QtMessageHandler PreviousHandler = nullptr;

void CatchWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // The offscreen platform notes each raise() and grab it cannot do.
    if (message.startsWith(QLatin1String("This plugin does not support"))) return;
    // Debug and info messages are passed on but do not count as failures.
    if (type != QtDebugMsg && type != QtInfoMsg) Warnings += message + u'\n';
    if (PreviousHandler) PreviousHandler(type, context, message);
}

// The characters around a position, for the failure message.
std::string Near(const QString& text, qsizetype at) {
    // Shows up to four UTF-16 units on each side in hex, with a bar before the one at the
    // position: "ab" at 1 gives " 61|62". Hex keeps combining and direction marks readable in the
    // message.
    std::string near;
    for (qsizetype i = std::max<qsizetype>(0, at - 4); i < std::min(text.size(), at + 4); ++i) {
        near += (i == at ? "|" : " ") + QString::number(text[i].unicode(), 16).toStdString();
    }
    return near;
}

// Step and Check work in pairs: Step leaves its expectations in the members, and the next Check
// uses them up. An object can be made only after the windows exist, since the constructor reads
// Form1.
class User {
public:
    explicit User(std::uint64_t seed) : random_(seed) {
        // A QLineEdit cuts its text at 32767 characters by default, while the texts compared here
        // can be longer.
        reference_.setMaxLength(std::numeric_limits<int>::max());
        reference_.setFont(Form1->Edit1->font());
        reference_.resize(Form1->Edit1->size());
    }

    // Out of 100 draws about 30 are keys, 10 pastes, 15 mouse actions, 15 computations, 10 focus
    // changes and 20 dialog actions. A pick of 42, for example, is a mouse action. The returned
    // text names the action for the trace and the failure message.
    std::string Step() {
        const int pick = Uniform(0, 99);
        if (pick < 30) return KeyAction();
        if (pick < 40) return Paste();
        if (pick < 55) return Mouse();
        if (pick < 70) return Compute();
        if (pick < 80) return Focus();
        return Dialog();
    }

    // Returns an empty string when all is well, otherwise the reason for the failure.
    std::string Check(const std::string& action) {
        if (!Warnings.isEmpty()) return "Qt warned: " + Warnings.toStdString();
        if (expectCompute_) {
            // Cleared before the comparison, so that each computation is judged once and not again
            // after the next action.
            expectCompute_ = false;
            const QString shown = Form1->Rezult->text();
            // An empty expected error means that ComputeForce returned a result, and the field
            // must show exactly that text. Otherwise Rezult must still show its earlier text and
            // the error box must have said the right thing: only its beginning is compared for an
            // invalid number, the whole message for other exceptions.
            if (expectedError_.empty()) {
                if (shown.toStdString() != expectedResult_) {
                    return "Rezult shows \"" + shown.toStdString() + "\", ComputeForce gives \"" + expectedResult_ +
                           "\"";
                }
            } else if (shown != rezultBefore_) {
                return "Rezult changed after an error: \"" + shown.toStdString() + "\"";
            } else if (expectedErrorIsPrefix_
                           ? !lastBox_.startsWith(QString::fromStdString(expectedError_))
                           : lastBox_ != shell::WithFinalPoint(QString::fromStdString(expectedError_))) {
                return "the error box said \"" + lastBox_.left(200).toStdString() + "\"";
            }
        }
        if (!compareWith_) return {};
        shell::TEdit* field = compareWith_;
        compareWith_ = nullptr;
        if (field->text() != reference_.text()) return "the text differs from Qt's field after " + action;
        // The cursor is compared as well as the selection, because the same selected text can have
        // the cursor at either end, and the next Shift+arrow depends on which.
        if (field->cursorPosition() != reference_.cursorPosition() ||
            field->selectionStart() != reference_.selectionStart() ||
            field->selectedText() != reference_.selectedText()) {
            return "cursor/selection " + std::to_string(field->cursorPosition()) + "/" +
                   std::to_string(field->selectionStart()) + "+" + std::to_string(field->selectedText().size()) +
                   ", Qt's field " + std::to_string(reference_.cursorPosition()) + "/" +
                   std::to_string(reference_.selectionStart()) + "+" +
                   std::to_string(reference_.selectedText().size()) + " (before: " + before_ + ") near " +
                   Near(reference_.text(), reference_.cursorPosition());
        }
        return {};
    }

    // Called while the error box is being shown. Compute empties lastBox_ beforehand, so if no box
    // appears the text stays empty and does not match an expected error.
    void NoteBox(const QString& text) { lastBox_ = text; }

private:
    // Both ends are included, which is why callers pass a size minus one for an index.
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    // The length counts UTF-16 units, and an emoji adds two at once, so the text can come out one
    // unit longer than asked.
    QString RandomText(qsizetype length) {
        QString text;
        while (text.size() < length) text += QString::fromUcs4(&kAlphabet[Uniform(0, int(kAlphabet.size()) - 1)], 1);
        return text;
    }
    // Eight times in ten the text is short, 0 to 12 units. One time in ten it has 5000 to 20000,
    // and in the remaining tenth it has 3000 to 4500, except that one in twenty of those has 2^20
    // units: about one paste in 200.
    QString AnyLength() {
        switch (Uniform(0, 9)) {
        case 0: return RandomText(Uniform(5000, 20000));  // a long text
        case 1: return Uniform(0, 19) == 0 ? RandomText(1 << 20) : RandomText(Uniform(3000, 4500));
        default: return RandomText(Uniform(0, 12));
        }
    }

    QWidget* Active() {
        QWidget* window = QApplication::activeWindow();
        return window ? window : Form1;
    }
    // Null when nothing has the focus or when it is on something other than a TEdit, so callers
    // have to test it.
    shell::TEdit* FocusedField() { return qobject_cast<shell::TEdit*>(QApplication::focusWidget()); }

    // Keys go through the active window; in a long text, Qt's own field is
    // given the same text, cursor and selection and then the same key.
    std::string KeyAction() {
        struct Choice {
            const char* name;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            // False for undo and redo: setText clears the history of Qt's field, so it would have
            // nothing to undo where the real field has.
            bool comparable;
        };
        // "type" is listed three times to make it more likely: 3 of the 18 entries.
        static const Choice kKeys[] = {
            {"Left", Qt::Key_Left, Qt::NoModifier, true},
            {"Right", Qt::Key_Right, Qt::NoModifier, true},
            {"Shift+Left", Qt::Key_Left, Qt::ShiftModifier, true},
            {"Shift+Right", Qt::Key_Right, Qt::ShiftModifier, true},
            {"Home", Qt::Key_Home, Qt::NoModifier, true},
            {"End", Qt::Key_End, Qt::NoModifier, true},
            {"Shift+Home", Qt::Key_Home, Qt::ShiftModifier, true},
            {"Shift+End", Qt::Key_End, Qt::ShiftModifier, true},
            {"Backspace", Qt::Key_Backspace, Qt::NoModifier, true},
            {"Delete", Qt::Key_Delete, Qt::NoModifier, true},
            {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, true},
            {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, false},
            {"Ctrl+Shift+Z", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, false},
            {"Ctrl+X", Qt::Key_X, Qt::ControlModifier, true},
            {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, true},
            {"type", Qt::Key_unknown, Qt::NoModifier, true},
            {"type", Qt::Key_unknown, Qt::NoModifier, true},
            {"type", Qt::Key_unknown, Qt::NoModifier, true},
        };
        const Choice& choice = kKeys[Uniform(0, int(std::size(kKeys)) - 1)];
        shell::TEdit* field = FocusedField();
        // Only a writable field with a long text is compared, and only up to 65536 units, so the
        // million-unit texts are not copied into the second field for each key.
        const bool compare = choice.comparable && field && field->HoldsLongText() && !field->isReadOnly() &&
                             field->text().size() <= 64 * 1024;
        QString typed;
        if (choice.key == Qt::Key_unknown) typed = RandomText(1).left(2);
        if (compare) {
            // The second field is brought to the same state before every compared key, so a
            // failure comes from this one key and not from an earlier difference.
            reference_.setText(field->text());
            if (field->hasSelectedText()) {
                // The end of the selection that stays put is the one away from the cursor. With 3
                // to 8 selected and the cursor at 3, the fixed end is 8 and the length -5, which
                // puts the reference's cursor at 3 too.
                const int fixed = field->cursorPosition() == field->selectionStart() ? field->selectionEnd()
                                                                                     : field->selectionStart();
                reference_.setSelection(fixed, field->cursorPosition() - fixed);
            } else {
                reference_.setCursorPosition(field->cursorPosition());
            }
            compareWith_ = field;
            before_ = std::to_string(field->cursorPosition()) + "/" + std::to_string(field->selectionStart()) + "+" +
                      std::to_string(field->selectedText().size()) + " of " + std::to_string(field->text().size());
        }
        QWindow* window = Active()->windowHandle();
        if (choice.key == Qt::Key_unknown) {
            QTest::sendKeyEvent(QTest::Press, window, Qt::Key_unknown, typed, Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, window, Qt::Key_unknown, typed, Qt::NoModifier);
            if (compare) {
                // The reference field is never shown and has no window to receive keys, so the
                // event is sent straight to the widget.
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
                QApplication::sendEvent(&reference_, &press);
            }
        } else {
            QTest::keyClick(window, choice.key, choice.modifiers);
            if (compare) QTest::keyClick(&reference_, choice.key, choice.modifiers);
        }
        // Only the first UTF-16 unit is named, so an emoji appears as its high surrogate: U+1F600
        // gives "U+d83d".
        return std::string(choice.name) +
               (typed.isEmpty() ? "" : " U+" + QString::number(typed[0].unicode(), 16).toStdString());
    }

    std::string Paste() {
        shell::TEdit* field = FocusedField();
        const QString text = AnyLength();
        QApplication::clipboard()->setText(text);
        // Sent whether or not a field has the focus; a paste that finds no field must do no harm
        // either.
        QTest::keyClick(Active()->windowHandle(), Qt::Key_V, Qt::ControlModifier);
        return "paste of " + std::to_string(text.size()) + (field ? "" : " (no field focused)");
    }

    std::string Mouse() {
        shell::TEdit* field = Uniform(0, 2) == 0 ? Form1->Edit2 : Form1->Edit1;
        // The mouse is used in the main window only, so while another window is active this step
        // becomes a focus change.
        if (!Form1->isActiveWindow()) return Focus();
        QWindow* window = Form1->windowHandle();
        const auto at = [&](int x) { return field->mapTo(Form1, QPoint(x, field->height() / 2)); };
        // Reaches five pixels past both edges, so some clicks just miss the field.
        const int x = Uniform(-5, field->width() + 5);
        switch (Uniform(0, 5)) {
        case 0:
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at(x));
            return "click at " + std::to_string(x);
        case 1:
            QTest::mouseClick(window, Qt::LeftButton, Qt::ShiftModifier, at(x));
            return "shift-click at " + std::to_string(x);
        case 2:
            QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, at(x));
            return "double click at " + std::to_string(x);
        case 3:
            QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, at(x));
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at(x));
            return "triple click at " + std::to_string(x);
        // Two of the six draws come here, so a drag is twice as likely as each kind of click.
        default: {
            // A drag; now and then the text changes under it.
            const bool change = Uniform(0, 1) == 0;
            const int to = Uniform(-20, field->width() + 20);
            QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at(x));
            QTest::mouseMove(window, at((x + to) / 2));
            if (change) {
                // The paste happens with the button still down, so the move that follows meets a
                // text whose length may have changed since the press.
                QApplication::clipboard()->setText(AnyLength());
                QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
            }
            QTest::mouseMove(window, at(to));
            QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at(to));
            return std::string("drag from ") + std::to_string(x) + " to " + std::to_string(to) +
                   (change ? " with a paste" : "");
        }
        }
    }

    // Everything expected is worked out before the program is triggered: the old Rezult text would
    // be lost afterwards, and ComputeForce must see the same field texts as the window does.
    std::string Compute() {
        expectCompute_ = true;
        rezultBefore_ = Form1->Rezult->text();
        expectedResult_.clear();
        expectedError_.clear();
        lastBox_.clear();
        try {
            expectedResult_ =
                calc::ComputeForce(Form1->Edit1->text().toStdString(), Form1->Edit2->text().toStdString());
        } catch (const calc::EInvalidNumber& e) {
            // The window names the field by its label (the words before a comma).
            const QLabel* label = e.Quantity() == calc::TQuantity::Mass ? Form1->Label1 : Form1->Label2;
            // section takes the label's words before the first comma, so "a, b" gives "a".
            // Position 0 leads to the request for a number; any other position leads to a
            // quotation, of which only the opening mark is expected here.
            expectedError_ =
                label->text().section(u',', 0, 0).toStdString() + (e.Position() == 0 ? ": введіть число" : ": «");
            expectedErrorIsPrefix_ = true;
        } catch (const calc::Exception& e) {
            expectedError_ = e.what();
            expectedErrorIsPrefix_ = false;
        }
        switch (Uniform(0, 2)) {
        case 0:
            // The button can't be clicked from another window, so the expectation is withdrawn
            // before the step turns into a focus change that computes nothing.
            if (!Form1->isActiveWindow()) {
                expectCompute_ = false;
                return Focus();
            }
            QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                              Form1->BitBtn1->mapTo(Form1, Form1->BitBtn1->rect().center()));
            return "the Compute button";
        // Goes to the active window, which may be a dialog; the same result is expected in the
        // main window all the same.
        case 1: QTest::keyClick(Active()->windowHandle(), Qt::Key_F3); return "F3";
        default:
            // The three keys highlight the bar, open its first drop-down and run the first entry.
            // The active window is asked for anew before each of them.
            QTest::keyClick(Active()->windowHandle(), Qt::Key_F10);
            QTest::keyClick(Active()->windowHandle(), Qt::Key_Down);
            QTest::keyClick(Active()->windowHandle(), Qt::Key_Return);
            return "File > Compute by the menu keys";
        }
    }

    std::string Focus() {
        switch (Uniform(0, 3)) {
        case 0: QTest::keyClick(Active()->windowHandle(), Qt::Key_Tab); return "Tab";
        case 1: QTest::keyClick(Active()->windowHandle(), Qt::Key_Backtab); return "Shift+Tab";
        default:
            // Half of the draws bring the user back to a main window field, since other steps
            // leave dialogs active and would otherwise keep the fields out of reach. The wait is
            // limited to 200 ms and its outcome ignored; the focus is set either way.
            Form1->raise();
            Form1->activateWindow();
            (void)QTest::qWaitForWindowActive(Form1, 200);
            (Uniform(0, 1) ? Form1->Edit1 : Form1->Edit2)->setFocus(Qt::MouseFocusReason);
            return "back to a field of the main window";
        }
    }

    std::string Dialog() {
        switch (Uniform(0, 5)) {
        case 0: QTest::keyClick(Active()->windowHandle(), Qt::Key_F1); return "F1";
        case 1: QTest::keyClick(Active()->windowHandle(), Qt::Key_F5); return "F5";
        case 2: QTest::keyClick(Active()->windowHandle(), Qt::Key_Return); return "Enter";
        case 3: {
            QWidget* dialog = Uniform(0, 1) ? static_cast<QWidget*>(OKBottomDlg) : AboutBox;
            // Moved whether it is open or not, so a hidden dialog may later appear at a new place.
            dialog->move(Uniform(0, 600), Uniform(0, 400));
            return "a dialog moved";
        }
        case 4: QTest::keyClick(Active()->windowHandle(), Qt::Key_Escape); return "Escape";
        // This can be the main window itself, in which case the loop in RunRandomUser ends the run
        // early.
        default: Active()->close(); return "a window's close button";
        }
    }

    std::mt19937_64 random_;
    QLineEdit reference_;
    // Set by KeyAction when a key was also given to reference_, and null when the next Check has
    // no text to compare.
    shell::TEdit* compareWith_ = nullptr;
    // The state before the compared key, as cursor/selection start+selected length of text length:
    // "3/3+5 of 4000".
    std::string before_;
    bool expectCompute_ = false;
    QString rezultBefore_, lastBox_;
    std::string expectedResult_, expectedError_;
    bool expectedErrorIsPrefix_ = false;  // an invalid number: the box begins with the field's name
};

}  // namespace

// The handler is installed before the windows are created, so a warning during their creation
// fails the first check. In the result, an empty failure means that no check failed.
RandomUserRun RunRandomUser(std::uint64_t seed, long actions, bool trace) {
    RandomUserRun run;
    Warnings.clear();
    PreviousHandler = qInstallMessageHandler(CatchWarnings);
    calc::InitFloatingPoint();
    CreateProgramWindows();
    Form1->activateWindow();
    (void)QTest::qWaitForWindowActive(Form1);
    {
        // The inner block ends before the forms are destroyed, and the connection is cut before
        // the user goes, because its handler holds a reference to that user.
        User user(seed);
        // Error boxes are answered with their OK button.
        const auto connection =
            QObject::connect(shell::Application, &shell::TApplication::ErrorReportShown, [&user](const QString& text) {
                user.NoteBox(text);
                // The zero timer leaves the click to the event loop, so the signal's handler
                // returns first. If the active modal widget is not a message box by then, nothing
                // is clicked.
                QTimer::singleShot(0, [] {
                    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                        box->button(QMessageBox::Ok)->click();
                    }
                });
            });
        // The run ends early if the main window is gone (closing it asks the loop to stop).
        for (run.actions = 0; run.actions < actions; ++run.actions) {
            // The pointer is tested before visibility, as the window may have been destroyed and
            // not just hidden.
            if (!Form1 || !Form1->isVisible()) break;
            run.lastAction = user.Step();
            // Printed before the check, so the trace also includes the step that fails.
            if (trace) std::printf("%ld: %s\n", run.actions, run.lastAction.c_str());
            // Handles what the action left queued, so that Check sees settled windows.
            QApplication::processEvents();
            run.failure = user.Check(run.lastAction);
            // Leaves before the counter goes up, so actions holds the number of steps that passed:
            // a failure in the very first step gives 0.
            if (!run.failure.empty()) break;
        }
        QObject::disconnect(connection);
    }
    shell::Application->DestroyForms();
    QApplication::processEvents();
    // Put back last, so messages sent while the forms are destroyed still go through the filter;
    // they no longer change run.failure.
    qInstallMessageHandler(PreviousHandler);
    return run;
}
