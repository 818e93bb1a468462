#pragma once

#include "Korvel/Rv/Tracking/IRvTracker.h"
#include "Korvel/PropagateConstPtr.h"
#include "Korvel/ioPath.h"

#include <functional>
#include <memory>
#include <vector>

namespace Korvel::App
{
class ICustomizationManager;
}

namespace Korvel::Rv
{
class ISessionId;
}

namespace Korvel::Rv::Tracking
{
// The innermost tracker: adds "session_id" to each event, appends it as one JSON line to the
// dump file when a path is given (a local test aid, written whatever the user chose), and hands
// it to every endpoint while the user allows sending statistics and the product does not
// disable them.
class ForwardRvTracker : public IRvTracker
{
public:
    using AllowSendStatistics = std::function<bool()>;
    using Endpoints = std::vector<std::shared_ptr<IRvTrackingEndpoint>>;

    // `productSettings` is asked IsAllowSendStatistics() for every event.
    template <class ProductSettingsT>
    ForwardRvTracker(std::shared_ptr<App::ICustomizationManager> customization,
                     std::shared_ptr<ProductSettingsT> productSettings, std::shared_ptr<ISessionId> sessionId,
                     Korvel::ioPath dumpFile, Endpoints endpoints)
        : ForwardRvTracker(std::move(customization), AskSettings(std::move(productSettings)), std::move(sessionId),
                           std::move(dumpFile), std::move(endpoints))
    {
    }

    ForwardRvTracker(std::shared_ptr<App::ICustomizationManager> customization, AllowSendStatistics allowed,
                     std::shared_ptr<ISessionId> sessionId, Korvel::ioPath dumpFile, Endpoints endpoints);
    ~ForwardRvTracker() override;

    void Track(const Event& event) override;

    std::size_t GetEndpointCount() const;
    const Korvel::ioPath& GetDumpFile() const;

private:
    template <class ProductSettingsT>
    static AllowSendStatistics AskSettings(std::shared_ptr<ProductSettingsT> settings)
    {
        return [settings] { return settings && settings->IsAllowSendStatistics(); };
    }

    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
