#pragma once

#include "Capture/CaptureSourceBase.h"
#include "Capture/ICaptureClock.h"

#include "Korvel/PropagateConstPtr.h"

#include <memory>

namespace Korvel::Rv
{
// The leaf of the screen and window chains: every Read grabs the capture rectangle of the
// display into a new frame (B, G, R, X bytes) stamped with the capture clock.
//
// Grabs run on the thread that calls Read (the chain's capture thread), over that thread's X
// connection with one shared-memory segment per capture run. Frames keep the size of the run's
// first frame. A window input's rectangle moves with its window (its size stays). A grab that
// fails (for example because the display shrank under the rectangle) throws
// ICaptureSource::ReadException "Failed to make screenshot".
class MacVistrelSource : public CaptureSourceBase<IVideoCaptureSource>
{
public:
    // A null clock throws std::logic_error "NotNull can not initialized by null".
    explicit MacVistrelSource(const std::shared_ptr<ICaptureClock>& clock);
    ~MacVistrelSource() override;

    void StartCapture() override;
    void StopCapture() override;
    bool IsCapturing() const override;
    void SetSettings(const CaptureSettings& settings, const Provider& provider) override;
    Provider GetProvider() const override;
    // The rectangle being grabbed (global display points).
    QRect GetCapturingRect() const override;
    double GetScaleFactor() const override;

    boost::intrusive_ptr<Korvel::Proc::IDataVideo> Read() override;
    std::int64_t GetDuration() const override;
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodecVideo> GetFormatCodec() const override;
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodec> GetFormatCodecBase() const override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
