/*
 * Runs one thread per watch that polls the recording clock up to the limit and then reports each
 * counted input whose delivery count is still zero. Start collects the inputs and gives the thread
 * its own copies of everything it needs; Stop signals it through the shared Watch and joins it,
 * unless it is called from that very thread.
 */
#include "FirstDeliveryWatchdog.h"

#include "Capture/CaptureSourceDeliveryWatch.h"
#include "Capture/ICaptureController.h"

#include "Korvel/Exception.h"

#include <boost/exception/diagnostic_information.hpp>
#include <boost/throw_exception.hpp>
#include <glog/logging.h>

#include <algorithm>
#include <sstream>

namespace Korvel::Rv
{
namespace
{
// Upper bound of one wait. The clock stands still while the recording is paused, so real time can
// not tell when the limit is reached and the clock has to be asked again.
constexpr std::chrono::milliseconds kPollStep{100};

std::exception_ptr NothingDelivered(const ICaptureDeliveryCount& input, std::chrono::microseconds limit)
{
    // An input without a name is described by its uid in both places of the text.
    const Provider& provider = input.GetWatchedInput();
    std::ostringstream text;
    text << "The input \"" << (provider.name.empty() ? provider.uid : provider.name) << "\" (uid " << provider.uid
         << ") delivered nothing within " << std::chrono::duration_cast<std::chrono::milliseconds>(limit).count()
         << " ms of recording";
    LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << text.str();
    // Everything that is not audio is reported as video.
    const std::int32_t kind =
        input.GetWatchedKind() == ICaptureSource::KindAudio ? ICaptureInfo::KindAudio : ICaptureInfo::KindVideo;
    // Thrown and caught on the spot, so that the exception_ptr carries the stack and the throw
    // location as a really thrown exception would.
    try
    {
        boost::throw_exception(Korvel::AddStack(ICaptureInfo::ReadException(kind, text.str())), BOOST_CURRENT_LOCATION);
    }
    catch (...)
    {
        return std::current_exception();
    }
}

void AddIfCounted(const boost::intrusive_ptr<ICaptureSource>& source, std::vector<boost::intrusive_ptr<ICaptureSource>>& found)
{
    // The cast gives null for a source that does not count deliveries and for a null source alike;
    // both are skipped.
    if (dynamic_cast<const ICaptureDeliveryCount*>(source.get()))
        found.push_back(source);
}
}

FirstDeliveryWatchdog::FirstDeliveryWatchdog(std::shared_ptr<const ICaptureClock> clock)
    : m_clock(std::move(clock))
{
}

FirstDeliveryWatchdog::~FirstDeliveryWatchdog()
{
    Stop();
}

void FirstDeliveryWatchdog::SetLimit(std::chrono::milliseconds limit)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_limit = limit;
}

void FirstDeliveryWatchdog::Start(const std::vector<boost::intrusive_ptr<ICaptureSource>>& sources, Report report)
{
    // Comes before the lock below, because Stop takes m_mutex itself and the mutex is not
    // recursive.
    Stop();
    std::vector<boost::intrusive_ptr<ICaptureSource>> counted;
    for (const auto& source : sources)
    {
        AddIfCounted(source, counted);
        if (const auto* mixer = dynamic_cast<const IAudioMultiCaptureSource*>(source.get()))
            for (const auto& mixed : mixer->GetSources())
                AddIfCounted(mixed.get(), counted);
    }
    std::vector<Watched> inputs;
    for (const auto& source : counted)
        inputs.push_back(Watched{source, dynamic_cast<const ICaptureDeliveryCount*>(source.get())});
    if (inputs.empty())
        return;

    std::lock_guard<std::mutex> lock(m_mutex);
    m_watch = std::make_shared<Watch>();
    // The limit is copied, so a later SetLimit does not reach a running watch.
    m_thread = std::thread([watch = m_watch, clock = m_clock, inputs = std::move(inputs), report = std::move(report),
                            limit = m_limit] { Run(watch, clock, inputs, report, limit); });
}

void FirstDeliveryWatchdog::Stop()
{
    std::thread ending;
    std::shared_ptr<Watch> watch;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Both are moved out under the lock, so the join runs without m_mutex and a second Stop
        // finds nothing to end.
        ending = std::move(m_thread);
        watch = std::move(m_watch);
    }
    if (watch)
    {
        // The flag changes under the mutex of the waiting thread; otherwise the notification could
        // fall between its test and its wait and be lost.
        std::lock_guard<std::mutex> lock(watch->mutex);
        watch->stopping = true;
        watch->changed.notify_all();
    }
    if (!ending.joinable())
        return;
    if (ending.get_id() == std::this_thread::get_id())
    {
        // A report stopped the recording: the thread is ours and ends once the report returns.
        ending.detach();
        return;
    }
    ending.join();
}

void FirstDeliveryWatchdog::Run(const std::shared_ptr<Watch>& watch, const std::shared_ptr<const ICaptureClock>& clock,
                                const std::vector<Watched>& inputs, const Report& report,
                                std::chrono::microseconds limit)
{
    const auto stopped = [&watch] {
        std::lock_guard<std::mutex> lock(watch->mutex);
        return watch->stopping;
    };
    {
        // This block ends before the reports begin, because a report may call Stop, which locks
        // the same mutex.
        std::unique_lock<std::mutex> lock(watch->mutex);
        for (;;)
        {
            if (watch->stopping)
                return;
            const std::chrono::microseconds recorded = clock->GetDuration();
            if (recorded >= limit)
                break;
            // With a limit of 5000 ms, 4950 ms recorded gives a wait of 50 ms, while 1000 ms
            // recorded gives the full step of 100 ms.
            const auto wait = std::min<std::chrono::microseconds>(limit - recorded, kPollStep);
            watch->changed.wait_for(lock, wait, [&watch] { return watch->stopping; });
        }
    }
    for (const Watched& input : inputs)
    {
        // Asked again before each input, since the report for the previous one may have stopped
        // the watch.
        if (stopped())
            return;
        if (input.count->GetDeliveredCount() != 0)
            continue;
        // An exception leaving a thread function would end the program; caught here, it does not
        // keep the remaining inputs from being reported.
        try
        {
            report(NothingDelivered(*input.count, limit));
        }
        catch (...)
        {
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": reporting failed: "
                       << boost::current_exception_diagnostic_information(true);
        }
    }
}
}
