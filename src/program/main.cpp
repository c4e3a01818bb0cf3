/*
 * Runs the start in a fixed order and enters the event loop only when mod_Main::Main reports an
 * open window.
 */
#include "importassistant/OVXKalmoImpKlasAss72.h"
#include "platform/shell/Drives.h"
#include "program/StartUp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    OVXKalmoImpKlasAss72::SetAssistantFactory();
    mod_Main::PrepareApplication();
    if (!mod_Main::Main(shell::SystemDrives()))
        return 0;
    return QApplication::exec();
}
