#pragma once

#include "Korvel/Core/EventPublisher.h"
#include "Korvel/PropagateConstPtr.h"
#include "Korvel/Rv/CaptureSettings/ICaptureWebCameraSettingsObserver.h"

#include <QObject>
#include <QSize>

#include <memory>
#include <string>

namespace Korvel::Rv
{
class IApplicationSettingsManager;

// The web camera of recordings and its picture-in-picture. Emits WebCameraStateChanged when the
// camera is switched on or off. Never give it a Qt parent: it is owned through shared pointers.
class CaptureWebCameraSettings : public QObject, public Core::EventPublisher<ICaptureWebCameraSettingsObserver>
{
    Q_OBJECT

public:
    // Limits of the picture-in-picture size in percent of the output frame.
    static constexpr int MIN_PIP_SIZE = 10;
    static constexpr int MAX_PIP_SIZE = 30;

    explicit CaptureWebCameraSettings(const std::shared_ptr<IApplicationSettingsManager>& store);
    ~CaptureWebCameraSettings() override;

    void RegisterEventHandler(ICaptureWebCameraSettingsObserver* observer) override;
    void UnregisterEventHandler(ICaptureWebCameraSettingsObserver* observer) override;

    virtual bool IsWebCameraEnabled() const;
    virtual void SetWebCameraEnabled(bool enabled);
    virtual std::string GetWebCameraUid() const;
    virtual void SetWebCameraUid(const std::string& uid);
    virtual double GetFrameRate() const;
    virtual void SetFrameRate(double frameRate);
    // An invalid size (-1 x -1) lets the camera choose.
    virtual QSize GetOutputFrameSize() const;
    virtual void SetOutputFrameSize(const QSize& size);
    virtual PIPPosition GetWebCameraPosition() const;
    virtual void SetCameraPosition(PIPPosition position);
    virtual int GetResultPiPSize() const;
    virtual void SetResultPiPSize(int size);

Q_SIGNALS:
    void WebCameraStateChanged(bool enabled);

private:
    struct Impl;
    PropagateConstPtr<Impl, UniquePtr> m_impl;
};
}
