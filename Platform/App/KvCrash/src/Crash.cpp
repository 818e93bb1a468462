/*
 * Keeps two independent pieces of process-wide state: an atomic flag that records the call to
 * Initialize, and a mutex-guarded header text built from the customization. Neither depends on the
 * other having been set.
 */
#include "Korvel/CrashlyticsTracker.h"
#include "Korvel/Tracking/CrashSender.h"

#include "Korvel/App/ICustomizationManager.h"

#include <atomic>
#include <mutex>

namespace
{
std::atomic<bool> g_initialized{false};
std::mutex g_headerMutex;
std::string g_header;
}

namespace Korvel
{
void CrashlyticsTracker::Initialize()
{
    g_initialized = true;
}

bool CrashlyticsTracker::IsInitialized()
{
    return g_initialized;
}
}

namespace Korvel::Tracking
{
void InitializeCrashSender(std::shared_ptr<Korvel::App::ICustomizationManager> customization)
{
    // A null customization leaves an earlier header in place.
    if (!customization)
        return;
    // The text is built before the lock is taken, so the mutex is not held during calls into the
    // customization object.
    const std::string header =
        customization->GetProductId() + " " + Core::Util::VersionToString(customization->GetProductVersion());
    std::lock_guard<std::mutex> lock(g_headerMutex);
    g_header = header;
}

std::string GetCrashReportHeader()
{
    std::lock_guard<std::mutex> lock(g_headerMutex);
    return g_header;
}
}
