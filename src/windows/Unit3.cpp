/*
 * Builds the dialog that states Newton's second law, shown by the main window's F1 command. The
 * controls come from kLayout, and only after BuildControls has made them can the constructor
 * describe the pictures, apply kReading and connect the button. TForm1::N5Click reads the global
 * pointer and does nothing while it is null.
 */
#include "windows/Unit3.h"

#include <array>

#include "shell/accessibility/ReadingTable.h"
#include "shell/application/Application.h"
#include "shell/controls/Fonts.h"
#include "shell/frame/LayoutTable.h"
#include "shell/application/WindowCommands.h"

TOKBottomDlg* OKBottomDlg = nullptr;

namespace {

using shell::TControlKind;
using shell::TLayoutRow;

// Bevel1 comes first because its rectangle, x 8 to 321 and y 8 to 177, encloses the pictures and
// labels: Qt stacks later siblings above earlier ones, so further down the table it would lie over
// them.
constexpr std::array<TLayoutRow, 8> kLayout{{
    {SILA_CONTROL(TOKBottomDlg, Bevel1), TControlKind::Bevel, 8, 8, 313, 169, ""},
    {SILA_CONTROL(TOKBottomDlg, Image1), TControlKind::Image, 12, 13, 113, 131, ":/pictures/portrait"},
    {SILA_CONTROL(TOKBottomDlg, Label2), TControlKind::Label, 128, 16, 185, 13, "Прискорення, з яким рухається тіло"},
    {SILA_CONTROL(TOKBottomDlg, Label3), TControlKind::Label, 128, 40, 176, 13, "прямо пропорційне силі, що діє на "},
    {SILA_CONTROL(TOKBottomDlg, Label4), TControlKind::Label, 136, 72, 177, 13, "тіло, і обернено пропорційне  масі  "},
    {SILA_CONTROL(TOKBottomDlg, Label5), TControlKind::Label, 136, 104, 22, 13, "тіла."},
    {SILA_CONTROL(TOKBottomDlg, Image2), TControlKind::Image, 216, 112, 49, 41, ":/pictures/formula"},
    {SILA_CONTROL(TOKBottomDlg, OKBtn), TControlKind::Button, 119, 180, 75, 25, "OK"},
}};

// The law is one sentence broken over four lines: a reader gets it whole.
constexpr std::array<shell::TReadingRow, 1> kReading{{
    {"Label2", "", "", {"Label3", "Label4", "Label5"}},
}};

}  // namespace

TOKBottomDlg::TOKBottomDlg() : shell::TForm(nullptr, shell::DialogFrameFlags(), shell::LayoutScale()) {
    setWindowTitle(QStringLiteral("Другий закон Ньютона"));
    Position = shell::TPosition::poScreenCenter;

    shell::BuildControls(*this, kLayout);
    // What a screen reader says of the pictures.
    Image1->setAccessibleName(QStringLiteral("Портрет Ісаака Ньютона"));
    Image1->setAccessibleDescription(
        QStringLiteral("Портрет англійського вченого Ісаака Ньютона, який сформулював закони руху"));
    // The formula is a picture here, with no label repeating it, so a screen reader depends on
    // these texts.
    Image2->setAccessibleName(QStringLiteral("Формула a = F/m"));
    Image2->setAccessibleDescription(
        QStringLiteral("Формула другого закону Ньютона: прискорення a дорівнює силі F, поділеній на масу m"));

    shell::ApplyReading(*this, kReading);

    SetDefaultButton(OKBtn);
    shell::ConnectClick(OKBtn, this, &TOKBottomDlg::OKBtnClick);

    SetClientSize(335, 214);
}

// Only the instance the global points to resets it, so that TForm1::N5Click then finds null
// instead of a dangling pointer.
TOKBottomDlg::~TOKBottomDlg() {
    if (OKBottomDlg == this) OKBottomDlg = nullptr;
}

void TOKBottomDlg::OKBtnClick(QObject*) { shell::CloseWindow(*this); }
