#pragma once

namespace Korvel
{
// Crash reporting of the process. On Linux nothing is installed: the program keeps the default
// signal handling (its own SIGTERM/SIGINT handling must stay in charge) and sends no reports.
class CrashlyticsTracker
{
public:
    static void Initialize();
    static bool IsInitialized();
};
}
