#pragma once

#include "CopyScan.h"
#include "CopySource.h"
#include "EncodingRuns.h"
#include "GatedStream.h"
#include "KeptSpans.h"

#include <Korvel/Rv/Converter/IConversionJob.h>

#include <atomic>
#include <memory>

namespace Korvel::Rv::Converting
{
// One export by copying (Velocopy): the recording's packets of the kept spans go into the new file
// as they are, and only the pictures from a cut to the next key frame are encoded again (see
// SmartCutVideo). Before the output is created every packet is looked at once (CopyScan), and the
// pictures to encode again are handed to their encoders on the way (RunGatherer), so that they are
// encoded while the rest is read; a recording whose packets do not allow the copy is handed to
// `transcode`, and the acceleration becomes 0. The copy is written once every run is ready, so
// that no stream waits for another and picture and sound stay interleaved in the file.
class SmartCutConversion : public IConversionJob
{
public:
    SmartCutConversion(ConvertationContext context, CopySource source, std::unique_ptr<IConversionJob> transcode);

    IConverterObserver::StopReason Run(IConversionJobEvents& events) override;
    void Pause() override;
    void Resume() override;
    void Stop() override;
    int GetAccelerationType() const override { return m_acceleration.load(); }

private:
    // Hands the export to the encoding job: the recording cannot be copied (`why`).
    IConverterObserver::StopReason Transcode(IConversionJobEvents& events, const char* why);
    // Every packet looked at, the runs of `kept` started on the way; nothing when stopped.
    std::optional<CopyScan> ScanPackets(const std::vector<Span>& kept, EncodingRuns& runs);

    ConvertationContext m_context;
    CopySource m_source;
    std::unique_ptr<IConversionJob> m_transcode;
    StreamGate m_gate;
    std::atomic<int> m_acceleration{1};
};
}
