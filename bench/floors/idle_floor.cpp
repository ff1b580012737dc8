// The idle floor: an empty blue window and nothing more, what any Qt program pays to start
// and to exist.
#include <QApplication>

#include "BlueWindow.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    makeBlueWindow(window);
    window.show();
    return QApplication::exec();
}
