#pragma once

#include <memory>

namespace Korvel::App
{
class ISettingsManager;
}

namespace Korvel::Rv::Tracking
{
class IRvTracker;
}

namespace Korvel::Rv
{
// Starts the media core once per process: gives it a tracker that forwards its usage events to
// `tracker` (weakly), waits until it is ready, installs the codec policies (defaults, then the
// choices stored in `store`, then the H.264 adjustment) and lets it use all processor threads.
// A null store leaves the stored choices out. Catches nothing.
void InitializeCoreManager(std::shared_ptr<App::ISettingsManager> store, std::shared_ptr<Tracking::IRvTracker> tracker);
}
