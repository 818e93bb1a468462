// Runs the program's start-up with a container chosen by VISTREL_PROBE_MODE:
//   "empty-container": a container without any registration (no customization manager);
//   "exit-3": the program's container, and the event loop is ended with the code 3;
//   "settings-dialog": the program's container, and the settings dialog is opened through its
//   "rvm" link once the loop runs; "probe: a modal window is open" is logged when it shows.

#include "Vistrel/IoCBuilder.h"
#include "Vistrel/VistrelMain.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>
#include <QTimer>

#include <glog/logging.h>

#include <cstdlib>
#include <string>

#include <sys/resource.h>

int main(int argc, char** argv)
{
    // The empty-container run ends with an uncaught exception on purpose: leave no core file.
    const rlimit noCoreFile{0, 0};
    setrlimit(RLIMIT_CORE, &noCoreFile);
    google::InitGoogleLogging(argv[0]);
    FLAGS_logtostderr = true;
    const char* variable = std::getenv("VISTREL_PROBE_MODE");
    const std::string mode = variable ? variable : "";
    return Korvel::Rv::RunVistrel(argc, argv, [mode](const Korvel::Rv::ContainerContext& context) {
        if (mode == "empty-container")
            return Hypodermic::ContainerBuilder().build();
        if (mode == "exit-3")
            QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(3); });
        if (mode == "settings-dialog")
        {
            auto* poll = new QTimer(QCoreApplication::instance());
            QObject::connect(poll, &QTimer::timeout, [poll] {
                if (!QApplication::activeModalWidget())
                    return;
                LOG(INFO) << "probe: a modal window is open";
                poll->stop();
            });
            poll->start(20);
            QTimer::singleShot(0, QCoreApplication::instance(),
                               [] { QDesktopServices::openUrl(QUrl("rvm://ShowSettingsDialog/Files")); });
        }
        return Korvel::Rv::CreateIoCContainer(context);
    });
}
