// The main window: the mass and acceleration fields, the result field, the
// Compute and Exit buttons, the formula, and the menu.
#pragma once

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include "shell/controls/Button.h"
#include "shell/controls/Edit.h"
#include "shell/frame/Form.h"
#include "shell/controls/Image.h"
#include "shell/frame/MenuBar.h"

class TForm1 : public shell::TForm {
    Q_OBJECT
public:
    TForm1();
    ~TForm1() override;

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;
    QLabel *Label7, *Label8, *Label9, *Label10, *Label11, *Label12;
    shell::TEdit *Edit1, *Edit2, *Rezult;
    shell::TButton *BitBtn1, *BitBtn2;
    shell::TMenuBar* MainMenu1;
    QMenu* N1;    // "Файл"
    QAction* N2;  // "Обрахувати", F3
    QAction* N3;  // "Вихід", F4
    QAction* N5;  // "Другий закон Ньютона", F1
    QAction* N4;  // "Про програму", F5

    void BitBtn1Click(QObject* Sender);
    void N2Click(QObject* Sender);
    void BitBtn2Click(QObject* Sender);
    void N3Click(QObject* Sender);
    void N5Click(QObject* Sender);
    void N4Click(QObject* Sender);

private:
    void BuildMenu();
    void Compute();
};

extern TForm1* Form1;
