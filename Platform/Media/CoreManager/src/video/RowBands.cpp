#include "video/RowBands.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace Korvel::Core::Details
{
namespace
{
// Helper threads started on first use and kept until the library is unloaded, so that a picture
// cut into bands does not wait for threads to be started. A caller hands in a job of numbered
// parts and does parts itself until none is left; idle helpers take parts of the oldest job.
// Callers on several threads at once, and calls from inside a part, each finish their own job.
class BandHelpers
{
public:
    static BandHelpers& Shared()
    {
        static BandHelpers helpers(BandThreads() - 1);
        return helpers;
    }

    ~BandHelpers()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        for (std::thread& helper : m_helpers)
            helper.join();
    }

    // Runs part(index) for every index in [0, count) and returns when all have run.
    void Run(int count, const std::function<void(int)>& part)
    {
        Job job{part, count};
        if (!m_helpers.empty() && count > 1)
        {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_jobs.push_back(&job);
            }
            // As many helpers as there are parts besides the caller's first: waking every helper
            // for each picture costs each of the others a wake-up for nothing.
            const std::size_t wanted = std::min(m_helpers.size(), static_cast<std::size_t>(count - 1));
            for (std::size_t i = 0; i < wanted; ++i)
                m_wake.notify_one();
        }
        const int done = DoParts(job);
        std::unique_lock<std::mutex> lock(m_mutex);
        m_jobs.erase(std::remove(m_jobs.begin(), m_jobs.end(), &job), m_jobs.end());
        job.finished += done;
        // Helpers still inside the job may only be between claiming nothing and leaving it.
        job.changed.wait(lock, [&] { return job.finished == job.count && job.helpers == 0; });
    }

private:
    struct Job
    {
        Job(const std::function<void(int)>& work, int parts) : part(work), count(parts) {}

        const std::function<void(int)>& part;
        const int count;
        std::atomic<int> next{0};
        int finished = 0; // parts run; under m_mutex
        int helpers = 0;  // helpers inside the job; under m_mutex
        std::condition_variable changed;
    };

    explicit BandHelpers(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            try
            {
                m_helpers.emplace_back([this] { Help(); });
            }
            catch (const std::system_error&)
            {
                break; // fewer helpers: callers do more parts themselves
            }
        }
    }

    static int DoParts(Job& job)
    {
        int done = 0;
        for (int index = job.next++; index < job.count; index = job.next++)
        {
            job.part(index);
            ++done;
        }
        return done;
    }

    void Help()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;)
        {
            m_wake.wait(lock, [&] { return m_stopping || !m_jobs.empty(); });
            if (m_stopping)
                return;
            Job& job = *m_jobs.front();
            if (job.next.load() >= job.count)
            {
                m_jobs.pop_front(); // every part taken; its caller waits for the last ones
                continue;
            }
            ++job.helpers;
            lock.unlock();
            const int done = DoParts(job);
            lock.lock();
            job.finished += done;
            --job.helpers;
            if (job.finished == job.count && job.helpers == 0)
                job.changed.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job*> m_jobs;
    bool m_stopping = false;
    std::vector<std::thread> m_helpers;
};
}

int BandThreads()
{
    static const int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return threads;
}

bool InRowBands(int height, int bands, int rowMultiple, const std::function<bool(int top, int rows)>& work)
{
    const int multiple = std::max(1, rowMultiple);
    const int wanted = std::max(1, bands);
    const int bandRows = std::max(multiple, ((height + wanted - 1) / wanted + multiple - 1) / multiple * multiple);
    if (wanted == 1 || bandRows >= height)
        return work(0, height);

    const int count = (height + bandRows - 1) / bandRows;
    std::atomic<bool> succeeded{true};
    BandHelpers::Shared().Run(count, [&](int band) {
        const int top = band * bandRows;
        if (!work(top, std::min(bandRows, height - top)))
            succeeded = false;
    });
    return succeeded;
}
}
