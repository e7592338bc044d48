// Long use of the real main window through its event path, on Qt's offscreen
// platform: Compute commands by F3 with changing texts (some of them ending in
// an error box, which is answered), then openings and closings of both
// dialogs, then pasting very long texts. Reports the resident memory after
// warm-up and at the end, and the time per command; every result shown must
// equal what calc::ComputeForce gives for the same texts.
//   soak [computes] [errors] [dialog cycles]     (default 100000 1000 10000)
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "calc/calc.h"
#include "shell/application/Application.h"
#include "windows/ProgramWindows.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"

using shell::TEdit;

namespace {

// Processor time of the whole process, in nanoseconds.
long ProcessorNs() {
    // This clock adds up the time of all threads and stands still while the process sleeps, so a
    // wait in the event loop costs only the work done during it.
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1000000000L + t.tv_nsec;
}

// A megabyte (in UTF-16 units) of one kind of text for a field.
QString Megabyte(const char* kind) {
    const std::string k = kind;
    QString text;
    text.reserve(1 << 20);
    // The fixed seed gives the same text for a kind on each call.
    std::mt19937 random(7);
    // Most kinds add one UTF-16 unit per step and surrogate pairs add two; as 2^20 is even, each
    // kind ends at exactly 2^20 units, within the reserved space.
    while (text.size() < (1 << 20)) {
        if (k == "digits")
            text += QChar(static_cast<char16_t>(u'0' + random() % 10));
        else if (k == "zero-width")
            text += QChar(static_cast<char16_t>(0x200B + random() % 5));
        else if (k == "combining")
            text += QChar(u'\u0301');
        else if (k == "right-to-left")
            text += QChar(static_cast<char16_t>((random() % 2 ? 0x05D0 : 0x0627) + random() % 20));
        else if (k == "surrogate pairs")
            text += QString::fromUcs4(U"\U0001F600\U0001F44D\U0001F3FD" + random() % 3, 1);
        else if (k == "control")
            text += QChar(static_cast<char16_t>(1 + random() % 31));
        else {  // mixed
            // The array also holds the literal's terminating zero, so 1 is taken off its size
            // below and no NUL gets into the text.
            static const char16_t mix[] = u"7.\u0301\u200B\u05D0\u0627\u0410x\u0009\u202E ";
            text += QChar(mix[random() % (std::size(mix) - 1)]);
        }
    }
    return text;
}

long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The number starts after the six characters of the prefix, and strtol skips the blanks
        // before it and stops at the unit: "VmRSS:   51234 kB" gives 51234.
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    // Reached when the status file cannot be read or has no such line.
    return -1;
}

// The key goes to the native window rather than to a widget, so it passes through the same focus
// and shortcut handling as a real key press.
void Key(QWidget* window, Qt::Key key) { QTest::keyClick(window->windowHandle(), key); }

// Counts the mismatches of all phases and alone decides the exit status.
int failures = 0;
int boxesAnswered = 0;

// What the program must show for the texts: the result, or the error's text
// (for a text that is not a number, how the box begins: the field's name).
std::string Expected(const std::string& mass, const std::string& acceleration, bool& error) {
    // The handler for EInvalidNumber must stand before the one for its base class Exception, which
    // would otherwise take it and return the whole message instead of the prefix.
    error = false;
    try {
        return calc::ComputeForce(mass, acceleration);
    } catch (const calc::EInvalidNumber& e) {
        error = true;
        return e.Quantity() == calc::TQuantity::Mass ? "Маса тіла: " : "Прискорення: ";
    } catch (const calc::Exception& e) {
        error = true;
        return shell::WithFinalPoint(QString::fromUtf8(e.what())).toStdString();
    }
}

// The error box said what was expected (or began so, for a text that is not a number).
bool BoxSaid(const std::string& box, const std::string& expected) {
    // The ending ": " is what marks an expected text as a prefix, so Expected must keep it on both
    // field names. All other texts have to match in full.
    return box == expected || (expected.ends_with(": ") && box.starts_with(expected));
}

}  // namespace

int main(int argc, char** argv) {
    // atol gives 0 for an argument that is not a number, and a count of 0 skips that phase's loop.
    const long computes = argc > 1 ? std::atol(argv[1]) : 100000;
    const long errors = argc > 2 ? std::atol(argv[2]) : 1000;
    const long dialogCycles = argc > 3 ? std::atol(argv[3]) : 10000;
    // Must come before the application object is made, because Qt chooses its platform plugin
    // during that construction.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform notes every raise() it cannot do; that is noise here.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtWarningMsg || !message.startsWith(QStringLiteral("This plugin does not support")))
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    calc::InitFloatingPoint();
    shell::TApplication app(argc, argv);
    CreateProgramWindows();
    Form1->activateWindow();
    (void)QTest::qWaitForWindowActive(Form1);

    std::string lastBox;
    // The click is put off to the event loop, so this handler returns to the emitter first and the
    // box is looked up only once the loop runs. Without an answer a modal box would hold up the
    // run, since nobody is there to close it.
    QObject::connect(&app, &shell::TApplication::ErrorReportShown, [&](const QString& text) {
        lastBox = text.toStdString();
        QTimer::singleShot(0, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ++boxesAnswered;
                box->button(QMessageBox::Ok)->click();
            }
        });
    });

    std::mt19937_64 random(2026);
    // Writes a random value with 1 to 12 significant digits. The integer part of the draw runs
    // from -500000 to 499999 and is scaled by 2^-20 to 2^19: draws of 500003 and 21 give 3 * 2 =
    // 6. Magnitudes stay below about 3e11, so a product stays below 1e23 and these texts cannot
    // overflow a double; errors come only from the texts planted on purpose.
    const auto number = [&] {
        char text[64];
        std::snprintf(
            text, sizeof text, "%.*g", static_cast<int>(1 + random() % 12),
            std::ldexp(static_cast<double>(random() % 1000000) - 500000, static_cast<int>(random() % 40) - 20));
        return std::string(text);
    };
    // The defaults give 100000 / 1000 = 100, one error in each hundred commands. With more errors
    // than computes the division gives 0, which turns planted errors off and also keeps the modulo
    // below from dividing by zero.
    const long errorEvery = errors > 0 ? computes / errors : 0;

    // Warm-up: a few of every kind of step, so that one-time allocations
    // (caches, the dialogs' pictures and back buffers, the error box) are made.
    for (int i = 0; i < 200; ++i) {
        Form1->Edit1->setText(QString::fromStdString(number()));
        // Steps 0, 50, 100 and 150 use a value too large to read, so the error box is also made
        // during the warm-up.
        Form1->Edit2->setText(QString::fromStdString(i % 50 == 0 ? std::string("1e5120") : number()));
        Key(Form1, Qt::Key_F3);
    }
    for (int i = 0; i < 5; ++i) {
        Key(Form1, Qt::Key_F1);
        Key(OKBottomDlg, Qt::Key_Return);
        Key(Form1, Qt::Key_F5);
        Key(AboutBox, Qt::Key_Return);
    }
    // Events still queued are handled before the reading, so that their work counts as warm-up.
    QApplication::processEvents();
    const long warmRss = ResidentKiB();
    // Boxes answered during the warm-up are left out of the report.
    boxesAnswered = 0;

    QElapsedTimer clock;
    long computeNs = 0, errorNs = 0, shownErrors = 0;
    for (long i = 0; i < computes; ++i) {
        // With errorEvery 100 this holds for i = 99, 199 and so on up to 99999, which makes
        // exactly 1000 errors.
        const bool makeError = errorEvery > 0 && i % errorEvery == errorEvery - 1;
        // Both numbers are drawn even when an error replaces them, so the number of errors does
        // not shift the random sequence of the other commands.
        std::string mass = number(), acceleration = number();
        if (makeError) {
            // The three kinds take turns: i = 99 gives 0, 199 gives 1, 299 gives 2 and 399 gives 0
            // again. The first has readable values whose product is too large, the second a mass
            // too large by itself although the other factor is zero, and the third a decimal
            // comma, which is not accepted.
            switch (i / errorEvery % 3) {
            case 0:
                mass = "1e200";
                acceleration = "1e200";
                break;
            case 1:
                mass = "1e5120";
                acceleration = "0";
                break;
            default: acceleration = "9,8"; break;
            }
        }
        Form1->Edit1->setText(QString::fromStdString(mass));
        Form1->Edit2->setText(QString::fromStdString(acceleration));
        // Kept because a failed command must leave the previous result in the field.
        const std::string before = Form1->Rezult->text().toStdString();
        bool error = false;
        // Worked out before the clock starts, so that only the window's own path is timed.
        const std::string expected = Expected(mass, acceleration, error);
        clock.start();
        Key(Form1, Qt::Key_F3);
        const long ns = static_cast<long>(clock.nsecsElapsed());
        const std::string shown = Form1->Rezult->text().toStdString();
        if (error) {
            errorNs += ns;
            ++shownErrors;
            // An error has to show the right box and also leave the result field untouched;
            // failing either or both counts as one mismatch.
            if (!BoxSaid(lastBox, expected) || shown != before) ++failures;
        } else {
            computeNs += ns;
            if (shown != expected) ++failures;
        }
        // Posted events are handled now and then outside the timed part, so they neither pile up
        // nor count towards a command's time.
        if (i % 256 == 0) QApplication::processEvents();
    }
    QApplication::processEvents();

    clock.start();
    for (long i = 0; i < dialogCycles; ++i) {
        Key(Form1, Qt::Key_F1);
        Key(OKBottomDlg, Qt::Key_Return);
        Key(Form1, Qt::Key_F5);
        Key(AboutBox, Qt::Key_Return);
        // Return must have closed each dialog by now. A dialog left open would also get in the way
        // of the next cycle's keys.
        if (OKBottomDlg->isVisible() || AboutBox->isVisible()) ++failures;
        if (i % 64 == 0) QApplication::processEvents();
    }
    // Covers the whole loop with its event processing; each cycle opens two dialogs, hence the
    // division by twice the cycles in the report.
    const long dialogNs = static_cast<long>(clock.nsecsElapsed());
    QApplication::processEvents();
    // Read before the megabyte texts are made, so the growth reported belongs to the commands and
    // dialogs alone.
    const long endRss = ResidentKiB();

    // Pasting a megabyte into a field, then computing.
    const std::string megabyteOfDigits(1 << 20, '7');
    std::string megabyteOfText(1 << 20, 'x');
    // Fills the text with printable ASCII from the space to the tilde. 7919 leaves 34 modulo 95,
    // which shares no factor with 95, so all 95 characters appear before the pattern repeats:
    // space, then 32 + 34 = 'B', then 32 + 68 = 'd'.
    for (std::size_t i = 0; i < megabyteOfText.size(); ++i) megabyteOfText[i] = static_cast<char>(' ' + i * 7919 % 95);
    long pasteWorstNs = 0;
    // The cast gives both list elements the same pointer type; one string is const and the other
    // is not, and the list's type could not be deduced otherwise.
    for (const std::string* text : {&megabyteOfDigits, static_cast<const std::string*>(&megabyteOfText)}) {
        QApplication::clipboard()->setText(QString::fromStdString(*text));
        Form1->Edit1->clear();
        Form1->Edit1->setFocus();
        Form1->Edit2->setText("2");
        clock.start();
        QTest::keyClick(Form1->windowHandle(), Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
        Key(Form1, Qt::Key_F3);
        pasteWorstNs = std::max(pasteWorstNs, static_cast<long>(clock.nsecsElapsed()));
        bool error = false;
        const std::string expected = Expected(*text, "2", error);
        // Both texts must end in an error: the digits are too large and the other text is not a
        // number. The limit of 200 bytes makes sure that the box does not repeat the megabyte it
        // was given.
        if (!error || !BoxSaid(lastBox, expected) || lastBox.size() > 200) ++failures;
    }
    QApplication::processEvents();

    // A megabyte of each kind of text in the mass field: the processor time
    // of each action through the event path, at most over a few of each.
    std::printf("a megabyte in a field, processor time per action (worst of several), ms:\n");
    const char* kinds[] = {"digits", "zero-width", "combining", "right-to-left", "surrogate pairs", "control", "mixed"};
    double worstAction = 0;
    {
        // The empty field gives the baseline against which the idle figures of the filled field
        // are read.
        Form1->Edit1->clear();
        Form1->Edit1->setFocus();
        const long idleStart = ProcessorNs();
        QTest::qWait(1000);
        std::printf("  an empty field: idle for a second %.1f\n", (ProcessorNs() - idleStart) / 1e6);
    }
    for (const char* kind : kinds) {
        const QString text = Megabyte(kind);
        QWindow* window = Form1->windowHandle();
        TEdit* field = Form1->Edit1;
        // Mouse events are sent to the form's window, so the field's centre has to be expressed in
        // the form's coordinates.
        const QPoint inField = field->mapTo(Form1, field->rect().center());
        std::vector<std::pair<const char*, double>> worst;
        // Runs a step five times, each with the events it causes, and keeps the slowest: a single
        // slow run among fast ones still shows. The steps act on the same field in the order
        // written, each starting from the text, cursor and selection that the one before left.
        const auto measure = [&](const char* action, auto&& step) {
            double most = 0;
            for (int i = 0; i < 5; ++i) {
                const long start = ProcessorNs();
                step();
                QApplication::processEvents();
                most = std::max(most, (ProcessorNs() - start) / 1e6);
            }
            worst.emplace_back(action, most);
            worstAction = std::max(worstAction, most);
        };
        Form1->Edit2->setText("2");
        // Clearing first makes each of the five runs paste into an empty field, so one copy of the
        // text is left for the actions that follow. Setting the clipboard is part of the measured
        // time.
        measure("paste", [&] {
            QApplication::clipboard()->setText(text);
            field->clear();
            field->setFocus();
            QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
        });
        measure("type a digit", [&] { QTest::keyClick(window, Qt::Key_5); });
        measure("Backspace", [&] { QTest::keyClick(window, Qt::Key_Backspace); });
        measure("Shift+Left", [&] { QTest::keyClick(window, Qt::Key_Left, Qt::ShiftModifier); });
        measure("Left", [&] { QTest::keyClick(window, Qt::Key_Left); });
        measure("Home, Delete", [&] {
            QTest::keyClick(window, Qt::Key_Home);
            QTest::keyClick(window, Qt::Key_Delete);
        });
        measure("End", [&] { QTest::keyClick(window, Qt::Key_End); });
        measure("click", [&] { QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, inField); });
        // Press, move and release 30 pixels to the left select text with the mouse, which makes
        // the field find text positions from pixel positions.
        measure("drag", [&] {
            QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, inField);
            QTest::mouseMove(window, inField - QPoint(30, 0));
            QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, inField - QPoint(30, 0));
        });
        measure("repaint", [&] { field->repaint(); });
        // The second key brings the focus back, which the steps after it rely on.
        measure("Tab away and back", [&] {
            QTest::keyClick(window, Qt::Key_Tab);
            QTest::keyClick(window, Qt::Key_Backtab);
        });
        // The box is answered by the handler connected above, so its time is included here.
        measure("F3 with its error box", [&] { Key(Form1, Qt::Key_F3); });
        measure("Ctrl+A, Ctrl+Z", [&] {
            QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        });
        // Idle: a second of the event loop with the focus in the field.
        const long idleStart = ProcessorNs();
        QTest::qWait(1000);
        const double idle = (ProcessorNs() - idleStart) / 1e6;
        std::printf("  %-16s", kind);
        for (const auto& [action, ms] : worst) std::printf(" %s %.1f;", action, ms);
        std::printf(" idle for a second %.1f\n", idle);
    }
    std::printf("worst action on a megabyte: %.1f ms\n", worstAction);

    // The lower bound of 1 in the divisor avoids a division by zero when no command of that sort
    // was run.
    std::printf("compute commands: %ld, mean %.1f us each (through the key event and the window)\n",
                computes - shownErrors, computeNs / 1000.0 / std::max(1L, computes - shownErrors));
    std::printf("error boxes: %ld shown, %d answered, mean %.1f us each\n", shownErrors, boxesAnswered,
                errorNs / 1000.0 / std::max(1L, shownErrors));
    std::printf("dialog cycles: %ld of each dialog, mean %.1f us per opening and closing\n", dialogCycles,
                dialogNs / 1000.0 / std::max(1L, 2 * dialogCycles));
    std::printf("pasting a megabyte and computing: at most %.1f ms\n", pasteWorstNs / 1e6);
    std::printf("resident memory: %ld KiB after warm-up, %ld KiB after the commands and dialogs, growth %ld KiB\n",
                warmRss, endRss, endRss - warmRss);
    std::printf("mismatches: %d\n", failures);
    app.DestroyForms();
    // Only mismatches make the run fail; times and memory growth are printed for the reader to
    // judge.
    return failures == 0 ? 0 : 1;
}
