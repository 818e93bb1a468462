#pragma once

#include "Capture/ICaptureClock.h"
#include "Capture/ICaptureSource.h"

#include <boost/intrusive_ptr.hpp>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Korvel::Rv
{
class ICaptureDeliveryCount;

// Watches the inputs of a running recording from a thread of its own: once the recording has
// run for the limit (paused time left out, as the clock counts it), every input that has
// delivered nothing yet is reported as an ICaptureInfo::ReadException of its kind whose
// description names the input. It reports once per recording and then ends.
// A report may end the recording on the watchdog's own thread (an observer that stops the capture
// from OnCaptureError): Stop then lets that thread end by itself instead of waiting for it, and no
// further input is reported.
// Inputs are found among the sources (and the sources of an audio mixer) that count what they
// deliver (CaptureSourceDeliveryWatch); other sources are not watched.
class FirstDeliveryWatchdog
{
public:
    using Report = std::function<void(std::exception_ptr)>;

    static constexpr std::chrono::milliseconds kDefaultLimit{5000};

    explicit FirstDeliveryWatchdog(std::shared_ptr<const ICaptureClock> clock);
    ~FirstDeliveryWatchdog();
    FirstDeliveryWatchdog(const FirstDeliveryWatchdog&) = delete;
    FirstDeliveryWatchdog& operator=(const FirstDeliveryWatchdog&) = delete;

    // Takes effect at the next Start.
    void SetLimit(std::chrono::milliseconds limit);
    // Starts watching the inputs among `sources` (a running watch is stopped first); `report` is
    // called on the watchdog's thread.
    void Start(const std::vector<boost::intrusive_ptr<ICaptureSource>>& sources, Report report);
    // Ends the watch and waits for its thread; harmless when nothing runs. Called from `report`
    // (on the watchdog's thread) it ends the watch without waiting.
    void Stop();

private:
    struct Watched
    {
        boost::intrusive_ptr<ICaptureSource> source; // keeps the counter alive
        const ICaptureDeliveryCount* count = nullptr;
    };

    // What one watch shares with its thread; the thread holds it, so that a thread let go by Stop
    // touches nothing of the watchdog when it ends.
    struct Watch
    {
        std::mutex mutex;
        std::condition_variable changed;
        bool stopping = false;
    };

    static void Run(const std::shared_ptr<Watch>& watch, const std::shared_ptr<const ICaptureClock>& clock,
                    const std::vector<Watched>& inputs, const Report& report, std::chrono::microseconds limit);

    std::shared_ptr<const ICaptureClock> m_clock;
    std::mutex m_mutex; // guards the fields below
    std::chrono::microseconds m_limit{kDefaultLimit};
    std::shared_ptr<Watch> m_watch;
    std::thread m_thread;
};
}
