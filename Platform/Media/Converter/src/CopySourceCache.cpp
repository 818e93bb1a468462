/*
 * Answers repeated questions about an unchanged recording without probing it again. A request
 * builds a key from path, size and change time and looks it up under one process-wide mutex; on a
 * miss it stores a future at once and leaves the probe to the global thread pool. Later requests
 * get that same future, whether or not the probe has finished.
 */
#include "CopySourceCache.h"

#include <Korvel/Rv/Converter/CopyProbeTesting.h>

#include <QThreadPool>

#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <utility>

namespace Korvel::Rv::Converting
{
namespace
{
// The recordings asked about last; an older answer is probed again when asked for.
constexpr std::size_t KEPT_ANSWERS = 8;

using Key = std::tuple<std::string, std::uintmax_t, std::filesystem::file_time_type::rep>;

struct Cache
{
    std::mutex mutex;
    std::map<Key, CopySourceAnswer> answers;
    // Keys in order of insertion; a hit does not move its key, so the oldest insertion is dropped
    // first.
    std::deque<Key> order;
    std::function<void()> gate;
};

Cache& TheCache()
{
    static Cache cache;
    return cache;
}

Key KeyOf(const IProject& project)
{
    const std::filesystem::path file = project.GetFilePath().native();
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    const auto changed = std::filesystem::last_write_time(file, error);
    return Key(file.string(), error ? 0 : size, error ? 0 : changed.time_since_epoch().count());
}
}

void SetCopyProbeGateForTesting(std::function<void()> gate)
{
    Cache& cache = TheCache();
    const std::lock_guard<std::mutex> lock(cache.mutex);
    cache.gate = std::move(gate);
}

CopySourceAnswer RequestCopySource(std::shared_ptr<const IProject> project)
{
    Cache& cache = TheCache();
    const Key key = KeyOf(*project);
    // Held from lookup to insertion, so two requests for one key cannot both start a probe.
    const std::lock_guard<std::mutex> lock(cache.mutex);
    if (const auto known = cache.answers.find(key); known != cache.answers.end())
        return known->second;

    auto promise = std::make_shared<std::promise<std::optional<CopySource>>>();
    CopySourceAnswer answer = promise->get_future().share();
    cache.answers.emplace(key, answer);
    cache.order.push_back(key);
    if (cache.order.size() > KEPT_ANSWERS)
    {
        // Callers hold their own copies of the shared future and the task owns the promise, so
        // dropping an entry does not disturb a probe under way.
        cache.answers.erase(cache.order.front());
        cache.order.pop_front();
    }
    // Copied under the lock so that the worker can block in it without holding the mutex.
    const std::function<void()> gate = cache.gate;
    QThreadPool::globalInstance()->start([promise, project = std::move(project), gate] {
        if (gate)
            gate();
        std::optional<CopySource> source;
        try
        {
            source = ProbeCopySource(*project);
        }
        catch (...)
        {
            // A recording that cannot be probed cannot be copied either.
        }
        promise->set_value(std::move(source));
    });
    return answer;
}
}
