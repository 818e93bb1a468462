// pic-core-host: the photo engine on the command line (see HostOptions.cpp for the usage).

#include "HostOptions.h"
#include "HostSession.h"

#include <Korvel/Core/CoreManager.h>

#include <glog/logging.h>

#include <iostream>

// Returns 0 when every action ran, or after the help text, 1 when the session or an action failed,
// and 2 when the arguments were wrong.
int main(int argc, char** argv)
{
    using namespace PicCoreHost;
    HostOptions options;
    try
    {
        options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    }
    catch (const UsageError& e)
    {
        std::cerr << "pic-core-host: " << e.what() << "\n\n" << UsageText();
        return 2;
    }
    // Answered before logging and the engine start, so help needs no plug-ins.
    if (options.help)
    {
        std::cout << UsageText();
        return 0;
    }

    google::InitGoogleLogging(argv[0]);
    // Log lines go to standard error, apart from what the session prints to standard output.
    FLAGS_logtostderr = true;
    FLAGS_minloglevel = options.verbose ? google::GLOG_INFO : google::GLOG_WARNING;

    // The engine needs the effect plug-ins only: it writes no recordings.
    Korvel::Core::CoreManager::Instance().Initialize(
        nullptr, {{Korvel::Core::CoreManager::PLUGINS_EFFECTS, {{"", {"libKvEffectsPhoto.so", "libPicEffects.so"}}}}},
        nullptr);
    Korvel::Core::CoreManager::Instance().WaitUntilInitialized();
    try
    {
        // Made inside the try block so that a failure to set it up is reported like a failed
        // action. The actions run in the order given, and the first that throws ends the run.
        HostSession session(options, std::cout);
        for (const Action& action : options.actions)
            session.Run(action);
    }
    catch (const std::exception& e)
    {
        std::cerr << "pic-core-host: " << e.what() << std::endl;
        return 1;
    }
    catch (...)
    {
        std::cerr << "pic-core-host: an action failed for a reason the engine did not name" << std::endl;
        return 1;
    }
    return 0;
}
