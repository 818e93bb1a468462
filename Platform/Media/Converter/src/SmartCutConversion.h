#pragma once

#include "CopyScan.h"
#include "CopySource.h"
#include "GatedStream.h"

#include <Korvel/Rv/Converter/IConversionJob.h>

#include <atomic>
#include <memory>

namespace Korvel::Rv::Converting
{
// One export by copying (Velocopy): the recording's packets of the kept spans go into the new file
// as they are, and only the pictures from a cut to the next key frame are encoded again (see
// SmartCutVideo). Before the output is created every packet is looked at (CopyScan); a recording
// whose packets do not allow the copy is handed to `transcode`, and the acceleration becomes 0.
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
    // Every packet looked at; nothing when stopped on the way.
    std::optional<CopyScan> ScanPackets();

    ConvertationContext m_context;
    CopySource m_source;
    std::unique_ptr<IConversionJob> m_transcode;
    StreamGate m_gate;
    std::atomic<int> m_acceleration{1};
};
}
