#pragma once

#include "Korvel/CaptuRE/ICaptureDevice.h"
#include "Korvel/PropagateConstPtr.h"

#include <QObject>
#include <QString>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Rv
{
namespace UI
{
class VideoPreviewWidget;
}

// Feeds a camera's picture to a preview widget. The camera is opened, in the chosen mode and at
// the chosen rate, by StartStream and only while the preview is visible; a thread of the stream
// reads the frames and hands the newest to the GUI thread, which shows it. StopStream, a new
// device and destruction release the camera. Created over its preview widget, which owns it.
class WebCameraPreviewStream : public QObject
{
    Q_OBJECT
public:
    explicit WebCameraPreviewStream(UI::VideoPreviewWidget* preview);
    ~WebCameraPreviewStream() override;

    // The camera, its mode (the mode's description, such as "640 x 480") and frame rate to show
    // from the next StartStream on; a null camera shows none. A change stops a running stream.
    void SetDevice(const boost::intrusive_ptr<CaptuRE::ICaptureDevice>& device, const QString& presetName,
                   double frameRate);
    // Opens the camera and shows its picture; nothing when there is no camera, the preview is
    // not visible or the stream already runs. A camera that cannot be opened emits
    // WebCameraOpenError (on the GUI thread).
    void StartStream();
    // Releases the camera and shows the default image again; idempotent.
    void StopStream();
    bool IsStreaming() const;

    // Cameras have no settings window of their own here.
    void ShowCurrentDeviceSettings();
    bool IsWebcameraSettingsAvailable() const;

    // Frames the camera delivered to the stream since construction (counted on the reading thread).
    long long DeliveredFrameCount() const;

Q_SIGNALS:
    void WebCameraOpenError();

private:
    struct Impl;
    PropagateConstPtr<Impl, UniquePtr> m_impl;
};
}
