/*
 * Holds threads that outlive their maker until each can be joined. Run starts a thread and Adopt
 * passes it to one process-wide list; every hand-over joins the threads whose flag says they have
 * ended, and the list's destructor joins the rest. After that, Adopt joins on the spot.
 */
#include "LeftBehindThreads.h"

#include <algorithm>
#include <iterator>
#include <mutex>
#include <utility>
#include <vector>

namespace Korvel::Player::Details
{
namespace
{
// Set once the list has gone, at the end of the process: a thread handed over later is waited for.
std::atomic<bool> g_listGone{false};

class ThreadList
{
public:
    ~ThreadList()
    {
        std::vector<Entry> entries;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            entries = std::move(m_entries);
            g_listGone = true;
        }
        for (Entry& entry : entries)
            entry.thread.join();
    }

    void Add(std::thread thread, LeftBehindThreads::Ended ended)
    {
        std::vector<Entry> finished;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Running threads move to the front and ended ones to the back, so the tail can be cut
            // off and joined after the mutex is released. With ended, running, ended, one entry
            // stays and two are joined.
            const auto firstEnded =
                std::partition(m_entries.begin(), m_entries.end(), [](const Entry& entry) { return !*entry.ended; });
            std::move(firstEnded, m_entries.end(), std::back_inserter(finished));
            m_entries.erase(firstEnded, m_entries.end());
            m_entries.push_back(Entry{std::move(thread), std::move(ended)});
        }
        // These have only their return left.
        for (Entry& entry : finished)
            entry.thread.join();
    }

private:
    struct Entry
    {
        std::thread thread;
        LeftBehindThreads::Ended ended;
    };

    std::mutex m_mutex;
    std::vector<Entry> m_entries;
};

ThreadList& List()
{
    static ThreadList list;
    return list;
}
}

void LeftBehindThreads::Prepare()
{
    List();
}

void LeftBehindThreads::Adopt(std::thread thread, Ended ended)
{
    if (g_listGone)
    {
        thread.join();
        return;
    }
    List().Add(std::move(thread), std::move(ended));
}

void LeftBehindThreads::Run(std::function<void()> work)
{
    Ended ended = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([work = std::move(work), ended]() mutable {
        work();
        // Frees what the work captured before the flag is set; otherwise Add could block in join
        // while those objects are destroyed.
        work = nullptr;
        *ended = true;
    });
    Adopt(std::move(thread), std::move(ended));
}
}
