// The law statement dialog: Newton's second law in words, with a portrait
// and the formula a = F/m.
#pragma once

#include <QLabel>

#include "shell/controls/Button.h"
#include "shell/controls/Edit.h"
#include "shell/frame/Form.h"
#include "shell/controls/Image.h"

class TOKBottomDlg : public shell::TForm {
    Q_OBJECT
public:
    TOKBottomDlg();
    ~TOKBottomDlg() override;

    QWidget* Bevel1;
    shell::TImage* Image1;
    QLabel *Label2, *Label3, *Label4, *Label5;
    shell::TImage* Image2;
    shell::TButton* OKBtn;

    void OKBtnClick(QObject* Sender);
};

extern TOKBottomDlg* OKBottomDlg;
