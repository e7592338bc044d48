#include "windows/Unit2.h"

#include <array>

#include "shell/Application.h"
#include "shell/WindowOps.h"

#ifndef SILA_VERSION
#error "SILA_VERSION comes from the project's version in CMake"
#endif

TAboutBox* AboutBox = nullptr;

namespace {

using shell::TColour;
using shell::TControlKind;
using shell::TLayoutRow;
using shell::TFontStyle;

constexpr TFontStyle kAuthorFont{"Times New Roman", 13, true, false, TColour::Red};

constexpr std::array<TLayoutRow, 10> kLayout{{
    {"Panel1", TControlKind::Panel, 7, 9, 300, 187, ""},
    {"ProgramIcon", TControlKind::StretchedImage, 8, 8, 65, 87, ":/pictures/about-portrait.jpg", {}, TColour::Default,
     "Panel1"},
    {"ProductName", TControlKind::Label, 88, 16, 173, 20, "Сила", {"MS Sans Serif", 16, false, false, TColour::Navy},
     TColour::Default, "Panel1"},
    {"Version", TControlKind::Label, 88, 40, 53, 13, "Version " SILA_VERSION, {}, TColour::Default, "Panel1"},
    {"Copyright", TControlKind::Label, 51, 106, 228, 13, "Навчальна програма з фізики для школи",
     {"MS Sans Serif", 11, false, false, TColour::Teal}, TColour::Default, "Panel1"},
    {"Label2", TControlKind::Label, 50, 131, 209, 13, "Другий закон Ньютона на уроці", {}, TColour::Default,
     "Panel1"},
    {"Label3", TControlKind::Label, 96, 160, 117, 16, "Уроки фізики", {"MS Sans Serif", 13, false, false,
     TColour::Highlight}, TColour::MoneyGreen, "Panel1"},
    {"Label4", TControlKind::Label, 80, 64, 185, 15, "Обчислення сили", kAuthorFont, TColour::Default, "Panel1"},
    {"Label5", TControlKind::Label, 172, 81, 59, 15, "F = m·a", kAuthorFont, TColour::Default, "Panel1"},
    {"OKButton", TControlKind::Button, 124, 201, 75, 25, "OK"},
}};

}  // namespace

TAboutBox::TAboutBox() : shell::TForm(nullptr, shell::DialogFrameFlags(), shell::LayoutScale()) {
    setWindowTitle(QStringLiteral("Про програму"));
    Position = shell::TPosition::poScreenCenter;

    shell::BuildControls(*this, kLayout);
    Panel1 = shell::Control<QWidget>(*this, "Panel1");
    ProgramIcon = shell::Control<shell::TImage>(*this, "ProgramIcon");
    ProductName = shell::Control<QLabel>(*this, "ProductName");
    Version = shell::Control<QLabel>(*this, "Version");
    Copyright = shell::Control<QLabel>(*this, "Copyright");
    Label2 = shell::Control<QLabel>(*this, "Label2");
    Label3 = shell::Control<QLabel>(*this, "Label3");
    Label4 = shell::Control<QLabel>(*this, "Label4");
    Label5 = shell::Control<QLabel>(*this, "Label5");
    OKButton = shell::Control<shell::TButton>(*this, "OKButton");
    Panel1->setFocusPolicy(Qt::NoFocus);

    SetDefaultButton(OKButton);
    shell::ConnectClick(OKButton, this, &TAboutBox::OKButtonClick);

    SetClientSize(315, 232);
}

TAboutBox::~TAboutBox() {
    if (AboutBox == this) AboutBox = nullptr;
}

void TAboutBox::OKButtonClick(QObject*) { shell::CloseWindow(*this); }
