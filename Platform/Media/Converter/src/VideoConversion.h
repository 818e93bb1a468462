#pragma once

#include "GatedStream.h"

#include <Korvel/Rv/Converter/IConversionJob.h>
#include <Korvel/Rv/Project/IProjectStreamsBuilder.h>

#include <memory>
#include <mutex>

namespace Korvel::Rv::Converting
{
// One video export: the recording's streams, the kept spans, the preset's encoders, the stream
// processor and the muxer of the preset's container, writing a new file.
class VideoConversion : public IConversionJob
{
public:
    // `builderMutex` guards the builder, which several jobs may share.
    VideoConversion(ConvertationContext context, std::shared_ptr<IProjectStreamsBuilder> streamsBuilder,
                    std::shared_ptr<std::mutex> builderMutex);

    IConverterObserver::StopReason Run(IConversionJobEvents& events) override;
    void Pause() override { m_gate.Pause(); }
    void Resume() override { m_gate.Resume(); }
    void Stop() override { m_gate.Close(); }
    int GetAccelerationType() const override { return 0; }

private:
    ConvertationContext m_context;
    std::shared_ptr<IProjectStreamsBuilder> m_streamsBuilder;
    std::shared_ptr<std::mutex> m_builderMutex;
    StreamGate m_gate;
};
}
