/*
 * Implements the chain links as wrappers around a next tracker: an event entering Track() is
 * dropped, extended or passed on unchanged. The aggregating and filtering links take their rules
 * from SetConfig(), which may run alongside Track() because a mutex guards the rules. A link built
 * over a null tracker swallows its events. The logging tracker ends the path instead, as it passes
 * nothing on.
 */
#include "Korvel/Rv/Tracking/ChainTrackers.h"

#include "XmlConfig.h"

#include "Korvel/App/Application.h"
#include "Korvel/App/ICustomizationManager.h"

#include <QCoreApplication>

#include <glog/logging.h>

#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

namespace Korvel::Rv::Tracking
{
// The mutex guards both maps. The next tracker is set at construction and not changed afterwards,
// so it is read without the lock.
struct AggregatorRvTracker::Impl
{
    std::shared_ptr<IRvTracker> next;
    std::mutex mutex;
    std::map<std::string, std::chrono::steady_clock::duration> windows;
    std::map<std::string, std::chrono::steady_clock::time_point> lastSent;
};

AggregatorRvTracker::AggregatorRvTracker(std::shared_ptr<IRvTracker> next)
    : m_impl(new Impl{std::move(next), {}, {}, {}})
{
}

AggregatorRvTracker::~AggregatorRvTracker() = default;

// Replaces all windows but keeps lastSent, so an event sent shortly before a new configuration
// still counts against its new window. Elements lacking an attribute or a positive whole number of
// seconds ("0", "2.5") are skipped; for a repeated name the last valid one wins.
void AggregatorRvTracker::SetConfig(const std::string& config)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->windows.clear();
    for (const auto& attributes : ReadElements(config, "aggregate"))
    {
        const auto name = attributes.find("name");
        const auto seconds = attributes.find("seconds");
        if (name == attributes.end() || seconds == attributes.end())
            continue;
        bool ok = false;
        const int value = QString::fromStdString(seconds->second).toInt(&ok);
        if (ok && value > 0)
            m_impl->windows[name->second] = std::chrono::seconds(value);
    }
}

void AggregatorRvTracker::Track(const Event& event)
{
    {
        // The lock ends with this block, before the event is passed on, so a slow next tracker
        // does not block other threads.
        std::lock_guard<std::mutex> lock(m_impl->mutex);
        const auto window = m_impl->windows.find(event.GetName());
        if (window != m_impl->windows.end())
        {
            const auto now = std::chrono::steady_clock::now();
            const auto last = m_impl->lastSent.find(event.GetName());
            // Dropped events leave lastSent alone, so a steady stream still gets through once per
            // window: with 10 seconds, events at 0, 4 and 10 seconds give two, at 0 and 10.
            if (last != m_impl->lastSent.end() && now - last->second < window->second)
                return;
            m_impl->lastSent[event.GetName()] = now;
        }
    }
    if (m_impl->next)
        m_impl->next->Track(event);
}

struct FilterRvTracker::Impl
{
    std::shared_ptr<IRvTracker> next;
    std::mutex mutex;
    std::set<std::string> dropped;
};

FilterRvTracker::FilterRvTracker(std::shared_ptr<IRvTracker> next)
    : m_impl(new Impl{std::move(next), {}, {}})
{
}

FilterRvTracker::~FilterRvTracker() = default;

void FilterRvTracker::SetConfig(const std::string& config)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    // Each call starts afresh, so names missing from the new configuration pass again.
    m_impl->dropped.clear();
    for (const auto& attributes : ReadElements(config, "drop"))
        if (const auto name = attributes.find("name"); name != attributes.end())
            m_impl->dropped.insert(name->second);
}

void FilterRvTracker::Track(const Event& event)
{
    {
        std::lock_guard<std::mutex> lock(m_impl->mutex);
        if (m_impl->dropped.count(event.GetName()))
            return;
    }
    if (m_impl->next)
        m_impl->next->Track(event);
}

AppCoreRvTracker::AppCoreRvTracker(std::shared_ptr<IRvTracker> next)
    : m_next(std::move(next))
{
}

AppCoreRvTracker::~AppCoreRvTracker() = default;

void AppCoreRvTracker::SetConfig(const std::string&)
{
}

void AppCoreRvTracker::Track(const Event& event)
{
    if (!m_next)
        return;
    // The caller's event is const, so the property goes into a copy.
    Event extended = event;
    // Qt's application version is the fallback, used when there is no application instance or no
    // customization manager.
    std::string version = QCoreApplication::applicationVersion().toStdString();
    if (auto* application = App::Application::Instance())
        if (auto customization = application->GetCustomizationManager())
            version = Core::Util::VersionToString(customization->GetProductVersion());
    extended.SetParameter("app_version", version);
    m_next->Track(extended);
}

void DebugRvTracker::Track(const Event& event)
{
    // The line is assembled first and logged in one piece; properties a=1 and b=2 end it with
    // "{a=1,b=2}".
    std::ostringstream text;
    text << __PRETTY_FUNCTION__ << ": Statistic event: " << event.GetName() << " {";
    bool first = true;
    for (const auto& [key, value] : event.GetParameters())
    {
        text << (first ? "" : ",") << key << "=" << value;
        first = false;
    }
    text << "}";
    LOG(INFO) << text.str();
}
}
