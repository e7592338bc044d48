/*
 * Builds the dialog behind the main window's "Про програму" command from two constant tables. The
 * constructor hands kLayout to BuildControls first, since its later steps work through the member
 * pointers; it then sets the accessible texts, applies kReading, which refers to controls by name,
 * and wires the OK button. The AboutBox pointer is shared with TForm1, whose menu handler tests it
 * for null before showing the dialog.
 */
#include "windows/Unit2.h"

#include <array>

#include "shell/accessibility/ReadingTable.h"
#include "shell/application/Application.h"
#include "shell/controls/Fonts.h"
#include "shell/frame/LayoutTable.h"
#include "shell/application/WindowCommands.h"
#include "sila_version.h"

// The constructor does not store the new object here; while the pointer is null, TForm1::N4Click
// does nothing.
TAboutBox* AboutBox = nullptr;

namespace {

using shell::Inside;
using shell::TColour;
using shell::TControlKind;
using shell::TFontStyle;
using shell::TLayoutRow;

constexpr TFontStyle kAuthorFont{"Times New Roman", 13, true, false, TColour::Red};

constexpr TFontStyle kProductFont{"MS Sans Serif", 16, false, false, TColour::Navy};
constexpr TFontStyle kOrganisationFont{"MS Sans Serif", 11, false, false, TColour::Teal};
constexpr TFontStyle kContactFont{"MS Sans Serif", 13, false, false, TColour::Highlight};

// The array length is written by hand and has to grow with the rows: an eleventh row with the
// length left at 10 does not compile. Rows wrapped in Inside name their container by string, so
// renaming Panel1 means changing those strings too.
constexpr std::array<TLayoutRow, 10> kLayout{{
    {SILA_CONTROL(TAboutBox, Panel1), TControlKind::Panel, 7, 9, 300, 187, ""},
    Inside("Panel1", {SILA_CONTROL(TAboutBox, ProgramIcon), TControlKind::StretchedImage, 8, 8, 65, 87,
                      ":/pictures/about-portrait"}),
    Inside("Panel1",
           {SILA_CONTROL(TAboutBox, ProductName), TControlKind::Label, 88, 16, 173, 20, "Сила", kProductFont}),
    Inside("Panel1", {SILA_CONTROL(TAboutBox, Version), TControlKind::Label, 88, 40, 53, 13, "Version " SILA_VERSION}),
    Inside("Panel1", {SILA_CONTROL(TAboutBox, Copyright), TControlKind::Label, 51, 106, 228, 13,
                      "Навчальна програма з фізики для школи", kOrganisationFont}),
    Inside("Panel1",
           {SILA_CONTROL(TAboutBox, Label2), TControlKind::Label, 50, 131, 209, 13, "Другий закон Ньютона на уроці"}),
    Inside("Panel1", {SILA_CONTROL(TAboutBox, Label3), TControlKind::Label, 96, 160, 117, 16, "Уроки фізики",
                      kContactFont, TColour::MoneyGreen}),
    Inside("Panel1",
           {SILA_CONTROL(TAboutBox, Label4), TControlKind::Label, 80, 64, 185, 15, "Обчислення сили", kAuthorFont}),
    Inside("Panel1", {SILA_CONTROL(TAboutBox, Label5), TControlKind::Label, 172, 81, 59, 15, "F = m·a", kAuthorFont}),
    {SILA_CONTROL(TAboutBox, OKButton), TControlKind::Button, 124, 201, 75, 25, "OK"},
}};

// The box's lines as one text in reading order (top to bottom), as a sighted
// reader takes them in: a reader speaks short lines of a dialog only so.
constexpr std::array<shell::TReadingRow, 1> kReading{{
    {"ProductName", "", "", {"Version", "Label4", "Label5", "Copyright", "Label2", "Label3"}},
}};

}  // namespace

TAboutBox::TAboutBox() : shell::TForm(nullptr, shell::DialogFrameFlags(), shell::LayoutScale()) {
    setWindowTitle(QStringLiteral("Про програму"));
    Position = shell::TPosition::poScreenCenter;

    shell::BuildControls(*this, kLayout);
    Panel1->setFocusPolicy(Qt::NoFocus);
    // What a screen reader says of the picture.
    ProgramIcon->setAccessibleName(QStringLiteral("Погруддя Ісаака Ньютона"));
    ProgramIcon->setAccessibleDescription(
        QStringLiteral("Погруддя Ісаака Ньютона на постаменті з формулою другого закону Ньютона F = m·a"));

    shell::ApplyReading(*this, kReading);

    SetDefaultButton(OKButton);
    shell::ConnectClick(OKButton, this, &TAboutBox::OKButtonClick);

    // Leaves a margin past the contents: Panel1 ends at 7 + 300 = 307 of 315 across, OKButton at
    // 201 + 25 = 226 of 232 down.
    SetClientSize(315, 232);
}

// Compares before clearing, so that destroying another instance leaves the shared pointer intact.
TAboutBox::~TAboutBox() {
    if (AboutBox == this) AboutBox = nullptr;
}

void TAboutBox::OKButtonClick(QObject*) { shell::CloseWindow(*this); }
