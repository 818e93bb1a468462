#pragma once

#include "Korvel/Core/EventPublisher.h"
#include "Korvel/PropagateConstPtr.h"
#include "Korvel/Rv/CaptureSettings/ICaptureVideoSettingsObserver.h"
#include "Korvel/Rv/CaptureSettings/VideoCodecSettings.h"

#include <QRect>

#include <memory>

namespace Korvel::Rv
{
class IApplicationSettingsManager;

// Video of recordings: codec and its parameters (one set per codec), the area last selected,
// frame rate and size, resizing, HiDPI downscaling and the capture method.
class CaptureVideoSettings : public Core::EventPublisher<ICaptureVideoSettingsObserver>
{
public:
    explicit CaptureVideoSettings(const std::shared_ptr<IApplicationSettingsManager>& store);
    ~CaptureVideoSettings() override;

    void RegisterEventHandler(ICaptureVideoSettingsObserver* observer) override;
    void UnregisterEventHandler(ICaptureVideoSettingsObserver* observer) override;

    virtual VideoCodecId GetSelectedVideoCodec() const;
    virtual void SetSelectedVideoCodec(VideoCodecId codecId);
    // A new object with the parameters of the selected codec; the caller owns it.
    virtual VideoCodecSettings* GetSelectedVideoCodecSettings() const;
    std::shared_ptr<VideoCodecSettings> GetSelectedVideoCodecSettingsShared() const;
    // Stores the parameters under the codec the object belongs to; the selection is not changed.
    virtual void SetVideoCodecSettings(const VideoCodecSettings& settings);
    // The stored parameters of one codec (defaults where nothing is stored); null for an unknown id.
    std::unique_ptr<VideoCodecSettings> GetVideoCodecSettings(VideoCodecId codecId) const;

    virtual QRect GetUserCaptureSelectedArea() const;
    virtual void SetUserCaptureSelectedArea(const QRect& area);
    virtual double GetFrameRate() const;
    virtual void SetFrameRate(double frameRate);
    virtual FrameSizeId GetFrameSizeId() const;
    virtual void SetFrameSizeId(FrameSizeId frameSize);
    virtual ResizeMethod GetResizeMethod() const;
    virtual void SetResizeMethod(ResizeMethod method);
    virtual bool IsDownscaleHiDPIEnabled() const;
    virtual void SetDownscaleHiDPIEnabled(bool enabled);
    virtual VideoCaptureMethod GetVideoCaptureMethod() const;
    virtual void SetVideoCaptureMethod(VideoCaptureMethod method);
    virtual bool IsDesktopCompositionNeedDisabled() const;
    virtual void SetDesktopCompositionNeedDisabled(bool needDisabled);
    virtual bool IsTextureSharingCaptureEnabled() const;
    virtual void SetTextureSharingCaptureEnabled(bool enabled);

private:
    struct Impl;
    PropagateConstPtr<Impl, UniquePtr> m_impl;
};
}
