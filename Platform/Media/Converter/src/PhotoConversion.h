#pragma once

#include "GatedStream.h"

#include <Korvel/Rv/Converter/IConversionJob.h>

namespace Korvel::Rv::Converting
{
// Reads a still image with QImageReader and writes it with QImageWriter in the photo part's
// format and quality.
class PhotoConversion : public IConversionJob
{
public:
    explicit PhotoConversion(ConvertationContext context);

    IConverterObserver::StopReason Run(IConversionJobEvents& events) override;
    void Pause() override { m_gate.Pause(); }
    void Resume() override { m_gate.Resume(); }
    void Stop() override { m_gate.Close(); }
    int GetAccelerationType() const override { return 0; }

private:
    ConvertationContext m_context;
    StreamGate m_gate;
};
}
