/*
 * Ends the tracker chain: Track() copies the event, adds the session id, writes the copy to the
 * dump file if there is one, and only then asks whether it may go to the endpoints. Dump and
 * endpoints thus see the same properties.
 */
#include "Korvel/Rv/Tracking/ForwardRvTracker.h"

#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/Rv/ISessionId.h"

#include <glog/logging.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <mutex>

namespace Korvel::Rv::Tracking
{
struct ForwardRvTracker::Impl
{
    std::shared_ptr<App::ICustomizationManager> customization;
    AllowSendStatistics allowed;
    std::shared_ptr<ISessionId> sessionId;
    Korvel::ioPath dumpFile;
    Endpoints endpoints;
    std::mutex dumpMutex;

    // Name and parameters keep this order in the line because ordered_json preserves insertion
    // order.
    void Dump(const Event& event)
    {
        nlohmann::ordered_json line;
        line["name"] = event.GetName();
        line["parameters"] = nlohmann::ordered_json::object();
        for (const auto& [key, value] : event.GetParameters())
            line["parameters"][key] = value;
        // Held while the file is opened and written, so lines from several threads do not mix.
        // Opening it anew for each event lets a later one succeed after a failure.
        std::lock_guard<std::mutex> lock(dumpMutex);
        std::ofstream file(dumpFile.std_path(), std::ios::app);
        if (!file)
        {
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": cannot write " << dumpFile.utf8string();
            return;
        }
        file << line.dump() << '\n';
    }

    // The product's switch overrules the user's consent. Without a consent function nothing is
    // sent, and consent is asked anew for each event.
    bool MaySend() const
    {
        if (customization && customization->IsStatisticsDisabled())
            return false;
        return allowed && allowed();
    }
};

ForwardRvTracker::ForwardRvTracker(std::shared_ptr<App::ICustomizationManager> customization,
                                   AllowSendStatistics allowed, std::shared_ptr<ISessionId> sessionId,
                                   Korvel::ioPath dumpFile, Endpoints endpoints)
    : m_impl(new Impl{std::move(customization), std::move(allowed), std::move(sessionId), std::move(dumpFile),
                      std::move(endpoints), {}})
{
}

ForwardRvTracker::~ForwardRvTracker() = default;

void ForwardRvTracker::Track(const Event& event)
{
    Event forwarded = event;
    if (m_impl->sessionId)
        forwarded.SetParameter("session_id", m_impl->sessionId->SessionId());
    if (!m_impl->dumpFile.empty())
        m_impl->Dump(forwarded);
    if (!m_impl->MaySend())
        return;
    // Null endpoints are skipped here, though GetEndpointCount() still counts them.
    for (const auto& endpoint : m_impl->endpoints)
        if (endpoint)
            endpoint->Track(forwarded);
}

std::size_t ForwardRvTracker::GetEndpointCount() const
{
    return m_impl->endpoints.size();
}

const Korvel::ioPath& ForwardRvTracker::GetDumpFile() const
{
    return m_impl->dumpFile;
}
}
