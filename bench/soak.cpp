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
#include <fstream>
#include <random>
#include <string>

#include "calc/calc.h"
#include "shell/Application.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"

namespace {

long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

void Key(QWidget* window, Qt::Key key) { QTest::keyClick(window->windowHandle(), key); }

int failures = 0;
int boxesAnswered = 0;

// What the program must show for the texts: the result, or the error's text.
std::string Expected(const std::string& mass, const std::string& acceleration, bool& error) {
    error = false;
    try {
        return calc::ComputeForce(mass, acceleration);
    } catch (const calc::Exception& e) {
        error = true;
        return shell::ReportText(QString::fromUtf8(e.what())).toStdString();
    }
}

}  // namespace

int main(int argc, char** argv) {
    const long computes = argc > 1 ? std::atol(argv[1]) : 100000;
    const long errors = argc > 2 ? std::atol(argv[2]) : 1000;
    const long dialogCycles = argc > 3 ? std::atol(argv[3]) : 10000;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform notes every raise() it cannot do; that is noise here.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtWarningMsg || !message.startsWith(QStringLiteral("This plugin does not support")))
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    calc::InitFloatingPoint();
    shell::TApplication app(argc, argv);
    app.CreateForm(Form1);
    app.CreateForm(OKBottomDlg);
    app.CreateForm(AboutBox);
    Form1->activateWindow();
    (void)QTest::qWaitForWindowActive(Form1);

    std::string lastBox;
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
    const auto number = [&] {
        char text[64];
        std::snprintf(text, sizeof text, "%.*g", static_cast<int>(1 + random() % 12),
                      std::ldexp(static_cast<double>(random() % 1000000) - 500000, static_cast<int>(random() % 40) - 20));
        return std::string(text);
    };
    const long errorEvery = errors > 0 ? computes / errors : 0;

    // Warm-up: a few of every kind of step, so that one-time allocations
    // (caches, the dialogs' pictures and back buffers, the error box) are made.
    for (int i = 0; i < 200; ++i) {
        Form1->Edit1->setText(QString::fromStdString(number()));
        Form1->Edit2->setText(QString::fromStdString(i % 50 == 0 ? std::string("1e5120") : number()));
        Key(Form1, Qt::Key_F3);
    }
    for (int i = 0; i < 5; ++i) {
        Key(Form1, Qt::Key_F1);
        Key(OKBottomDlg, Qt::Key_Return);
        Key(Form1, Qt::Key_F5);
        Key(AboutBox, Qt::Key_Return);
    }
    QApplication::processEvents();
    const long warmRss = ResidentKiB();
    boxesAnswered = 0;

    QElapsedTimer clock;
    long computeNs = 0, errorNs = 0, shownErrors = 0;
    for (long i = 0; i < computes; ++i) {
        const bool makeError = errorEvery > 0 && i % errorEvery == errorEvery - 1;
        std::string mass = number(), acceleration = number();
        if (makeError) {
            switch (i / errorEvery % 3) {
            case 0: mass = "1e200"; acceleration = "1e200"; break;
            case 1: mass = "1e5120"; acceleration = "0"; break;
            default: acceleration = "9,8"; break;
            }
        }
        Form1->Edit1->setText(QString::fromStdString(mass));
        Form1->Edit2->setText(QString::fromStdString(acceleration));
        const std::string before = Form1->Rezult->text().toStdString();
        bool error = false;
        const std::string expected = Expected(mass, acceleration, error);
        clock.start();
        Key(Form1, Qt::Key_F3);
        const long ns = static_cast<long>(clock.nsecsElapsed());
        const std::string shown = Form1->Rezult->text().toStdString();
        if (error) {
            errorNs += ns;
            ++shownErrors;
            if (lastBox != expected || shown != before) ++failures;
        } else {
            computeNs += ns;
            if (shown != expected) ++failures;
        }
        if (i % 256 == 0) QApplication::processEvents();
    }
    QApplication::processEvents();

    clock.start();
    for (long i = 0; i < dialogCycles; ++i) {
        Key(Form1, Qt::Key_F1);
        Key(OKBottomDlg, Qt::Key_Return);
        Key(Form1, Qt::Key_F5);
        Key(AboutBox, Qt::Key_Return);
        if (OKBottomDlg->isVisible() || AboutBox->isVisible()) ++failures;
        if (i % 64 == 0) QApplication::processEvents();
    }
    const long dialogNs = static_cast<long>(clock.nsecsElapsed());
    QApplication::processEvents();
    const long endRss = ResidentKiB();

    // Pasting a megabyte into a field, then computing.
    const std::string megabyteOfDigits(1 << 20, '7');
    std::string megabyteOfText(1 << 20, 'x');
    for (std::size_t i = 0; i < megabyteOfText.size(); ++i) megabyteOfText[i] = static_cast<char>(' ' + i * 7919 % 95);
    long pasteWorstNs = 0;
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
        if (!error || lastBox != expected || lastBox.size() > 200) ++failures;
    }
    QApplication::processEvents();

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
    return failures == 0 ? 0 : 1;
}
