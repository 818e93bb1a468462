#pragma once

#include "CopySourceCache.h"

#include <Korvel/Rv/Converter/IConversionJob.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace Korvel::Rv::Converting
{
// An export whose way (copying the recording, or encoding it) waits for the copy check of the
// recording: on the job's own thread, so that the thread that started the export never waits for
// the check. `decide` turns the check's answer into the job that does the export; Pause, Resume
// and Stop reach that job once it exists, and a Stop before it is there ends the export at once.
class CopyDecidingConversion : public IConversionJob
{
public:
    using Decide = std::function<std::unique_ptr<IConversionJob>(const std::optional<CopySource>&)>;

    CopyDecidingConversion(CopySourceAnswer answer, Decide decide);

    IConverterObserver::StopReason Run(IConversionJobEvents& events) override;
    void Pause() override;
    void Resume() override;
    void Stop() override;
    int GetAccelerationType() const override;

private:
    // The decided job; null when stopped before the check answered.
    IConversionJob* WaitForDecision();

    CopySourceAnswer m_answer;
    Decide m_decide;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::unique_ptr<IConversionJob> m_job;
    bool m_stopped = false;
    bool m_paused = false;
};
}
