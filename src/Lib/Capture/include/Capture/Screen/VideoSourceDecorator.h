#pragma once

#include "Capture/CaptureSourceBase.h"

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Rv
{
// Base of the links that wrap one inner video source: every capture and stream operation
// goes to the inner source unless a link overrides it. The inner source is owned.
class VideoSourceDecorator : public CaptureSourceBase<IVideoCaptureSource>
{
public:
    // A null inner source throws std::logic_error.
    explicit VideoSourceDecorator(boost::intrusive_ptr<IVideoCaptureSource> inner);
    ~VideoSourceDecorator() override;

    void StartCapture() override;
    void StopCapture() override;
    bool IsCapturing() const override;
    void SetSettings(const CaptureSettings& settings, const Provider& provider) override;
    Provider GetProvider() const override;
    QRect GetCapturingRect() const override;
    double GetScaleFactor() const override;
    std::int64_t GetDuration() const override;
    boost::intrusive_ptr<Korvel::Proc::IDataVideo> Read() override;
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodecVideo> GetFormatCodec() const override;
    // This link's own format description.
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodec> GetFormatCodecBase() const override;

protected:
    const boost::intrusive_ptr<IVideoCaptureSource>& Inner() const { return m_inner; }

private:
    boost::intrusive_ptr<IVideoCaptureSource> m_inner;
};
}
