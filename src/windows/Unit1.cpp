#include "windows/Unit1.h"

#include <array>
#include <string>

#include "calc/calc.h"
#include "shell/application/Application.h"
#include "shell/accessibility/ReadingTable.h"
#include "shell/controls/Fonts.h"
#include "shell/frame/LayoutTable.h"
#include "shell/application/WindowCommands.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"

// The glyph of the Compute button, an XPM picture compiled in as data.
#include "BBALL.xpm"

TForm1* Form1 = nullptr;

namespace {

using shell::TColour;
using shell::TControlKind;
using shell::TFontStyle;
using shell::TLayoutRow;

constexpr TFontStyle Teal(int height) { return {"MS Sans Serif", height, false, false, TColour::Teal}; }
constexpr TFontStyle kWindowFont{};

// The controls in creation order; labels first, so that the fields and
// buttons stand above them.
constexpr std::array<TLayoutRow, 17> kLayout{{
    {SILA_CONTROL(TForm1, Label1), TControlKind::Label, 8, 56, 49, 13, "Маса тіла", Teal(11)},
    {SILA_CONTROL(TForm1, Label2), TControlKind::Label, 8, 96, 185, 13, "Прискорення, з яким рухається тіло", Teal(11)},
    {SILA_CONTROL(TForm1, Label4), TControlKind::Label, 212, 58, 13, 16, "кг", Teal(13)},
    {SILA_CONTROL(TForm1, Label5), TControlKind::Label, 212, 119, 20, 16, "м/с", Teal(13)},
    {SILA_CONTROL(TForm1, Label3), TControlKind::Label, 21, 175, 25, 13, "Сила", Teal(11)},
    {SILA_CONTROL(TForm1, Label6), TControlKind::Label, 219, 174, 10, 16, "Н", Teal(13)},
    {SILA_CONTROL(TForm1, Label7),
     TControlKind::Label,
     63,
     52,
     24,
     20,
     "m",
     {"MS Sans Serif", 16, true, true, TColour::Highlight}},
    {SILA_CONTROL(TForm1, Label8),
     TControlKind::Label,
     72,
     8,
     147,
     37,
     "F = m  a",
     {"MS Sans Serif", 32, true, true, TColour::Red}},
    {SILA_CONTROL(TForm1, Label9),
     TControlKind::Label,
     173,
     0,
     9,
     37,
     ".",
     {"MS Sans Serif", 32, false, false, TColour::Red}},
    {SILA_CONTROL(TForm1, Label10),
     TControlKind::Label,
     58,
     117,
     20,
     20,
     "a",
     {"MS Sans Serif", 16, true, true, TColour::Highlight}},
    {SILA_CONTROL(TForm1, Label11), TControlKind::Label, 232, 113, 7, 16, "2", Teal(13)},
    {SILA_CONTROL(TForm1, Label12),
     TControlKind::Label,
     60,
     169,
     25,
     24,
     "F",
     {"MS Sans Serif", 19, true, true, TColour::Red}},
    {SILA_CONTROL(TForm1, Edit1), TControlKind::Edit, 83, 51, 121, 21, "", kWindowFont},
    {SILA_CONTROL(TForm1, Edit2), TControlKind::Edit, 83, 116, 121, 21, "", kWindowFont},
    {SILA_CONTROL(TForm1, BitBtn1), TControlKind::BitBtn, 105, 212, 89, 25, "Обрахувати", kWindowFont},
    {SILA_CONTROL(TForm1, Rezult), TControlKind::ReadOnlyEdit, 89, 170, 121, 21, "", kWindowFont},
    {SILA_CONTROL(TForm1, BitBtn2), TControlKind::Button, 112, 248, 75, 25, "Вихід", kWindowFont},
}};

// What a screen reader is given: the formula as one text, and each field
// with its symbol and unit; the labels the fields already carry are not
// read again beside them.
constexpr std::array<shell::TReadingRow, 4> kReading{{
    {"Label8", "F = m·a", "", {"Label9"}},
    {"Edit1", "", "m, кг", {"Label1", "Label7", "Label4"}},
    {"Edit2", "", "a, м/с²", {"Label2", "Label10", "Label5", "Label11"}},
    {"Rezult", "", "F, Н", {"Label3", "Label12", "Label6"}},
}};

constexpr int kClientWidth = 284, kClientHeight = 290;
constexpr int kLeft = 280, kTop = 111;

}  // namespace

TForm1::TForm1()
    : shell::TForm(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint,
                   shell::LayoutScale()) {
    setWindowTitle(QStringLiteral("Обчислення сили, що діє на тіло"));
    VisibleAtCreation = true;

    shell::BuildControls(*this, kLayout);

    // The glyph of the Compute button, left of its caption.
    BitBtn1->setIcon(QIcon(QPixmap(BBALL)));
    BitBtn1->setIconSize(QSize(Scaled(18), Scaled(19)));

    // Tab order: Edit1, Edit2, BitBtn1, Rezult, BitBtn2, and round again.
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, BitBtn1);
    setTabOrder(BitBtn1, Rezult);
    setTabOrder(Rezult, BitBtn2);

    // What a screen reader reads for each field.
    Edit1->setAccessibleName(Label1->text());
    Edit2->setAccessibleName(Label2->text());
    Rezult->setAccessibleName(Label3->text());
    Label1->setBuddy(Edit1);
    Label2->setBuddy(Edit2);
    Label3->setBuddy(Rezult);
    shell::ApplyReading(*this, kReading);

    BuildMenu();
    shell::ConnectClick(BitBtn1, this, &TForm1::BitBtn1Click);
    shell::ConnectClick(N2, this, &TForm1::N2Click);
    shell::ConnectClick(BitBtn2, this, &TForm1::BitBtn2Click);
    shell::ConnectClick(N3, this, &TForm1::N3Click);
    shell::ConnectClick(N5, this, &TForm1::N5Click);
    shell::ConnectClick(N4, this, &TForm1::N4Click);

    SetClientSize(kClientWidth, kClientHeight);
    SetDesignedPosition(kLeft, kTop);
    Edit1->setFocus(Qt::OtherFocusReason);
}

TForm1::~TForm1() {
    if (Form1 == this) Form1 = nullptr;
}

namespace {
// A command of the menu, named for the tests and the accessibility tree.
QAction* Named(QAction* item, const char* name) {
    item->setObjectName(QString::fromLatin1(name));
    return item;
}
}  // namespace

void TForm1::BuildMenu() {
    // "Файл" with its two items, and two commands on the bar itself.
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    N1 = MainMenu1->addMenu(QStringLiteral("Файл"));
    N1->setObjectName(QStringLiteral("N1"));
    N2 = Named(N1->addAction(QStringLiteral("Обрахувати")), "N2");
    N3 = Named(N1->addAction(QStringLiteral("Ви&хід")), "N3");
    N5 = Named(MainMenu1->addAction(QStringLiteral("Другий закон Ньютона")), "N5");
    N4 = Named(MainMenu1->addAction(QStringLiteral("Про програму")), "N4");
    const std::array<std::pair<QAction*, Qt::Key>, 4> shortcuts{
        {{N2, Qt::Key_F3}, {N3, Qt::Key_F4}, {N5, Qt::Key_F1}, {N4, Qt::Key_F5}}};
    for (const auto& [action, key] : shortcuts) {
        action->setShortcut(QKeySequence(key));               // the bare key only
        action->setShortcutContext(Qt::ApplicationShortcut);  // from every window of the program
    }
}

namespace {

constexpr std::size_t kQuotedCharacters = 40;

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The first `limit` characters of a UTF-8 text, with "…" when it is longer.
std::string Quote(const std::string& text, std::size_t limit) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsContinuationByte(text[i])) continue;
        if (characters == limit) return text.substr(0, i) + "…";
        ++characters;
    }
    return text;
}

// What the error box says of a text that is not a number, under the name of
// its field: "Маса тіла: «12,5» не є числом (…)".
QString InvalidNumberMessage(const QString& field, const calc::EInvalidNumber& error) {
    const std::string& text = error.Text();
    if (error.Position() == 0) return field + QStringLiteral(": введіть число");
    QString message = field + QStringLiteral(": «") + QString::fromStdString(Quote(text, kQuotedCharacters)) +
                      QStringLiteral("» не є числом");
    // A comma where the reading stopped: the decimal point is ".".
    const auto index = static_cast<std::size_t>(error.Position()) - 1;
    if (index < text.size() && text[index] == ',')
        message += QStringLiteral(" (дробову частину відокремлюйте крапкою)");
    return message;
}

// A field's name: its label's words up to the first comma.
QString FieldName(const QLabel& label) { return label.text().section(u',', 0, 0); }

}  // namespace

void TForm1::Compute() {
    // Both texts as they stand; the result field changes only on success.
    const std::string mass = Edit1->text().toStdString();
    const std::string acceleration = Edit2->text().toStdString();
    std::string force;
    try {
        force = calc::ComputeForce(mass, acceleration);
    } catch (const calc::EInvalidNumber& error) {
        const QLabel& label = error.Quantity() == calc::TQuantity::Mass ? *Label1 : *Label2;
        shell::Application->ShowErrorReport(InvalidNumberMessage(FieldName(label), error));
        return;
    }
    Rezult->setText(QString::fromStdString(force));
    Rezult->setCursorPosition(0);  // a long result shows its beginning
}

void TForm1::BitBtn1Click(QObject*) { Compute(); }
void TForm1::N2Click(QObject*) { Compute(); }
void TForm1::BitBtn2Click(QObject*) { shell::CloseWindow(*this); }
void TForm1::N3Click(QObject*) { shell::CloseWindow(*this); }
void TForm1::N5Click(QObject*) {
    if (OKBottomDlg) shell::ShowWindow(*OKBottomDlg);
}
void TForm1::N4Click(QObject*) {
    if (AboutBox) shell::ShowWindow(*AboutBox);
}
