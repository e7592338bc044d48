// What the window tests share: a fresh set of windows per test, real key
// and mouse input, and a watcher that answers error boxes.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <optional>
#include <vector>

#include "calc/calc.h"
#include "shell/application/Application.h"
#include "windows/ProgramWindows.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"

struct ErrorBox {
    QString text;
    QString caption;
    QMessageBox::Icon icon;
    std::vector<QMessageBox::StandardButton> buttons;
    bool applicationModal;
};

class WindowTest : public ::testing::Test {
public:
    void SetUp() override {
        calc::InitFloatingPoint();
        CreateProgramWindows();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
        ASSERT_NO_FATAL_FAILURE(Activate(Form1));  // a helper's ASSERT stops only the helper
        // Every error box is read and then answered with its OK button.
        connection_ = QObject::connect(shell::Application, &shell::TApplication::ErrorReportShown, &testScope,
                                       [this](const QString&) { Later([this] { AnswerErrorBox(kBoxWaits); }); });
    }
    // The test reads and answers the error boxes itself: the fixture's own
    // answer stops (and nobody else's).
    void TakeOverErrorBoxes() { QObject::disconnect(connection_); }

    void TearDown() override {
        QObject::disconnect(connection_);
        shell::Application->DestroyForms();
        QApplication::processEvents();
    }

    static void Activate(QWidget* window) {
        window->raise();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // A key pressed and released through the active window, as from the keyboard.
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* window = QApplication::activeWindow();
        ASSERT_NE(window, nullptr);
        QTest::keyClick(window->windowHandle(), key, modifiers);
        QApplication::processEvents();
    }
    static void Type(const QString& text) {
        for (QChar c : text) {
            QWidget* window = QApplication::activeWindow();
            QTest::sendKeyEvent(QTest::Press, window->windowHandle(), Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, window->windowHandle(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        QApplication::processEvents();
    }
    // A left click at the centre of a widget, through its window.
    static void Click(QWidget* widget, QPoint at = QPoint(-1, -1)) {
        const QPoint local = at.x() < 0 ? widget->rect().center() : at;
        QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          widget->mapTo(widget->window(), local));
        QApplication::processEvents();
    }

    // Runs a function from the event loop, once the present event is handled;
    // never after the test has ended.
    template <typename Function>
    void Later(Function function, int milliseconds = 0) {
        QTimer::singleShot(milliseconds, &testScope, std::move(function));
    }

    // Runs the program's event loop as the program does, and returns its exit
    // code; a loop still running after five seconds fails the test and ends.
    static int RunProgramLoop() {
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            ADD_FAILURE() << "the program's event loop did not end";
            QApplication::exit(1);
        });
        watchdog.start(5000);
        const std::optional<int> code = shell::Application->Run(10);
        EXPECT_TRUE(code.has_value()) << "the loop did not run";
        return code.value_or(-1);
    }

    // An error box opens in the loop that reports it: looked for every 10 ms,
    // up to a second.
    static constexpr int kBoxWaits = 100;
    void AnswerErrorBox(int waitsLeft) {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            if (waitsLeft == 0) {
                ADD_FAILURE() << "an error was reported but no error box opened";
                return;
            }
            Later([this, waitsLeft] { AnswerErrorBox(waitsLeft - 1); }, 10);
            return;
        }
        ErrorBox seen{box->text(), box->windowTitle(), box->icon(), {}, box->windowModality() == Qt::ApplicationModal};
        for (QAbstractButton* button : box->buttons()) seen.buttons.push_back(box->standardButton(button));
        // While the box is open the program's windows take no input.
        seen.applicationModal = seen.applicationModal && QApplication::activeModalWidget() == box;
        boxes.push_back(seen);
        box->button(QMessageBox::Ok)->click();
    }

    std::vector<ErrorBox> boxes;
    // The receiver of every timer and connection the test makes: destroyed
    // with the test, so that none of them outlives it.
    QObject testScope;

private:
    QMetaObject::Connection connection_;
};
