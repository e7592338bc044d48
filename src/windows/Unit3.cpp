#include "windows/Unit3.h"

#include <array>

#include "shell/Application.h"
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

TOKBottomDlg::TOKBottomDlg()
    : shell::TForm(nullptr, shell::DialogFrameFlags(), shell::LayoutScale()) {
    setWindowTitle(QStringLiteral("Другий закон Ньютона"));
    Position = shell::TPosition::poScreenCenter;

    shell::BuildControls(*this, kLayout);
    Bevel1 = shell::Control<QWidget>(*this, "Bevel1");
    Image1 = shell::Control<shell::TImage>(*this, "Image1");
    Label2 = shell::Control<QLabel>(*this, "Label2");
    Label3 = shell::Control<QLabel>(*this, "Label3");
    Label4 = shell::Control<QLabel>(*this, "Label4");
    Label5 = shell::Control<QLabel>(*this, "Label5");
    Image2 = shell::Control<shell::TImage>(*this, "Image2");
    OKBtn = shell::Control<shell::TButton>(*this, "OKBtn");

    SetDefaultButton(OKBtn);
    shell::ConnectClick(OKBtn, this, &TOKBottomDlg::OKBtnClick);

    SetClientSize(335, 214);
}

TOKBottomDlg::~TOKBottomDlg() {
    if (OKBottomDlg == this) OKBottomDlg = nullptr;
}

void TOKBottomDlg::OKBtnClick(QObject*) { shell::CloseWindow(*this); }
