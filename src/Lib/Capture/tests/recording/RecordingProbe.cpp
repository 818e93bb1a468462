// Records the screen and system sound into the file named on the command line until the process
// is killed: the file must survive a process that never gets to close it.

#include "RecordingRig.h"

#include <QApplication>

#include <iostream>
#include <thread>

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::cerr << "usage: capture-recording-probe <output.mkv>" << std::endl;
        return 2;
    }
    QApplication app(argc, argv);
    Recording::Rig rig;
    rig.controller->Initialize(std::make_shared<Korvel::Rv::Project>(Korvel::ioPath(argv[1])), rig.settings,
                               {Recording::Rig::Screen(), Recording::Rig::SystemSound()}, Korvel::Rv::CaptureModeDefault);
    rig.controller->StartCapture();
    std::cout << "RECORDING" << std::endl;
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}
