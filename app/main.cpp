// Starts the program. Until the application object and the main frame exist, the program shows an
// empty main window with its name.

#include "app/RunSelfTests.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName("Velk");
    QMainWindow window;
    window.setWindowTitle("Velk");
    window.resize(1024, 768);
    window.show();
    if (HasTestSwitch(QApplication::arguments().mid(1)))
        RunSelfTests();
    return application.exec();
}
