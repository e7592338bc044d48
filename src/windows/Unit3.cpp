#include "windows/Unit3.h"

#include <array>

#include "shell/Application.h"
#include "shell/Fonts.h"
#include "shell/LayoutTable.h"
#include "shell/WindowOps.h"

TOKBottomDlg* OKBottomDlg = nullptr;

namespace {

using shell::TControlKind;
using shell::TLayoutRow;

constexpr std::array<TLayoutRow, 8> kLayout{{
    {"Bevel1", TControlKind::Bevel, 8, 8, 313, 169, ""},
    {"Image1", TControlKind::Image, 12, 13, 113, 131, ":/pictures/portrait.jpg"},
    {"Label2", TControlKind::Label, 128, 16, 185, 13, "Прискорення, з яким рухається тіло"},
    {"Label3", TControlKind::Label, 128, 40, 176, 13, "прямо пропорційне силі, що діє на "},
    {"Label4", TControlKind::Label, 136, 72, 177, 13, "тіло, і обернено пропорційне  масі  "},
    {"Label5", TControlKind::Label, 136, 104, 22, 13, "тіла."},
    {"Image2", TControlKind::Image, 216, 112, 49, 41, ":/pictures/formula.jpg"},
    {"OKBtn", TControlKind::Button, 119, 180, 75, 25, "OK"},
}};

}  // namespace

TOKBottomDlg::TOKBottomDlg() : shell::TForm(nullptr, shell::DialogFrameFlags(), shell::LayoutScale()) {
    setWindowTitle(QStringLiteral("Другий закон Ньютона"));
    Position = shell::TPosition::poScreenCenter;

    const shell::TControls controls = shell::BuildControls(*this, kLayout);
    controls.Bind("Bevel1", Bevel1);
    controls.Bind("Image1", Image1);
    controls.Bind("Label2", Label2);
    controls.Bind("Label3", Label3);
    controls.Bind("Label4", Label4);
    controls.Bind("Label5", Label5);
    controls.Bind("Image2", Image2);
    controls.Bind("OKBtn", OKBtn);

    SetDefaultButton(OKBtn);
    shell::ConnectClick(OKBtn, this, &TOKBottomDlg::OKBtnClick);

    SetClientSize(335, 214);
}

TOKBottomDlg::~TOKBottomDlg() {
    if (OKBottomDlg == this) OKBottomDlg = nullptr;
}

void TOKBottomDlg::OKBtnClick(QObject*) { shell::CloseWindow(*this); }
