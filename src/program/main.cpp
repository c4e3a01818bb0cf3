#include "program/StartUp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    mod_Main::PrepareApplication();
    if (!mod_Main::Main())
        return 0;
    return QApplication::exec();
}
