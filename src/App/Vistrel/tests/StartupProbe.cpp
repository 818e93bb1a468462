// Runs the program's start-up with a container chosen by VISTREL_PROBE_MODE:
//   "empty-container": a container without any registration (no customization manager);
//   "exit-3": the program's container, and the event loop is ended with the code 3.

#include "Vistrel/IoCBuilder.h"
#include "Vistrel/VistrelMain.h"

#include <QCoreApplication>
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
        return Korvel::Rv::CreateIoCContainer(context);
    });
}
