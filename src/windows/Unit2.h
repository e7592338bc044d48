// The About dialog: the program's title and version beside a portrait.
#pragma once

#include <QLabel>

#include "shell/controls/Button.h"
#include "shell/controls/Edit.h"
#include "shell/frame/Form.h"
#include "shell/controls/Image.h"

class TAboutBox : public shell::TForm {
    Q_OBJECT
public:
    TAboutBox();
    ~TAboutBox() override;

    QWidget* Panel1;
    shell::TImage* ProgramIcon;
    QLabel *ProductName, *Version, *Copyright, *Label2, *Label3, *Label4, *Label5;
    shell::TButton* OKButton;

    void OKButtonClick(QObject* Sender);
};

extern TAboutBox* AboutBox;
