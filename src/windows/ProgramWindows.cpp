/*
 * Creates the windows in a fixed order through shell::Application, which must already exist; the
 * main window comes first.
 */
#include "windows/ProgramWindows.h"

#include "shell/application/Application.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"

void CreateProgramWindows() {
    shell::Application->CreateForm(Form1);  // the first form: the main window
    shell::Application->CreateForm(OKBottomDlg);
    shell::Application->CreateForm(AboutBox);
}
