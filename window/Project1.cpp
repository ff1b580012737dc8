// The program: one window, run until it is closed.
#include "Killer_KivotrinDesign.h"
#include "TApplication.h"

int main(int argc, char** argv) {
    toolkit::TApplication Application(argc, argv, KIVO_APP_ID);
    Application.CreateForm(createKiller_Kivotrin);
    return Application.Run();
}
