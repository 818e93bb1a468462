/*
 * Maps each open id to its two callbacks; having an entry in m_open is what being open means.
 * Answer and Cancel both erase the entry before anything is posted, so the first of them wins and
 * later ones find nothing.
 */
#include "RequestBook.h"

#include <QMetaObject>

#include <atomic>
#include <utility>
#include <vector>

namespace Korvel::Social
{
namespace
{
std::atomic<RequestBook::Id> g_lastId{0};
}

RequestBook::RequestBook() = default;

RequestBook::~RequestBook()
{
    // The map is emptied first, so a stop that calls back into the book finds its id closed. No
    // Cancelled answers are posted here.
    for (auto& [id, entry] : std::exchange(m_open, {}))
        if (entry.stop)
            entry.stop();
}

RequestBook::Id RequestBook::Open(std::function<void(Id)> cancelled)
{
    const Id id = ++g_lastId;
    m_open[id] = Entry{std::move(cancelled), nullptr};
    return id;
}

bool RequestBook::IsOpen(Id id) const
{
    return m_open.count(id) != 0;
}

void RequestBook::SetStop(Id id, std::function<void()> stop)
{
    const auto found = m_open.find(id);
    if (found != m_open.end())
        found->second.stop = std::move(stop);
}

void RequestBook::Answer(Id id, std::function<void()> answer)
{
    if (m_open.erase(id) == 0)
        return;
    Post(std::move(answer));
}

void RequestBook::Cancel(Id id)
{
    const auto found = m_open.find(id);
    if (found == m_open.end())
        return;
    // Taken out of the map before stop runs, which may call Answer for this same id.
    Entry entry = std::move(found->second);
    m_open.erase(found);
    if (entry.stop)
        entry.stop();
    Post([cancelled = std::move(entry.cancelled), id] { cancelled(id); });
}

void RequestBook::CancelAll()
{
    // The ids are copied because Cancel erases from the map being walked.
    std::vector<Id> ids;
    for (const auto& [id, entry] : m_open)
        ids.push_back(id);
    for (Id id : ids)
        Cancel(id);
}

void RequestBook::Post(std::function<void()> answer)
{
    QMetaObject::invokeMethod(&m_context, std::move(answer), Qt::QueuedConnection);
}
}
