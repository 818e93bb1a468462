#pragma once

#include "Capture/ICaptureClock.h"
#include "Capture/Screen/VideoSourceDecorator.h"

#include "Korvel/PropagateConstPtr.h"

#include <QColor>
#include <QFont>

#include <memory>

namespace Korvel::Rv
{
// Draws what the user does into every frame of the inner source: a soft disc under the cursor,
// the cursor itself, a growing ring where a mouse button was pressed in the last quarter
// second, and a caption with the last key combination near the bottom centre.
//
// Desktop-wide mouse buttons and keys are listened to only while click rings or key captions
// are enabled by the settings, from SetSettings until the decorator goes (or settings without
// them arrive); the listener's calls come on the input thread. The effect switches take hold
// at StartCapture.
class VideoCaptureSourceWithCursor : public VideoSourceDecorator
{
public:
    // A null clock throws std::logic_error "NotNull can not initialized by null".
    VideoCaptureSourceWithCursor(const boost::intrusive_ptr<IVideoCaptureSource>& inner,
                                 const std::shared_ptr<ICaptureClock>& clock);
    ~VideoCaptureSourceWithCursor() override;

    void SetSettings(const CaptureSettings& settings, const Provider& provider) override;
    void StartCapture() override;
    boost::intrusive_ptr<Korvel::Proc::IDataVideo> Read() override;

    QColor GetEffectShowKeysTextColor() const;
    void SetEffectShowKeysTextColor(const QColor& color);
    QFont GetEffectShowKeysFont() const;
    void SetEffectShowKeysFont(const QFont& font);
    bool GetEffectShowKeysAsNative() const;
    void SetEffectShowKeysAsNative(bool native);
    // Milliseconds.
    int GetEffectShowKeysVisibleTime() const;
    void SetEffectShowKeysVisibleTime(int visibleTime);
    int GetEffectShowKeysFadeOutTime() const;
    void SetEffectShowKeysFadeOutTime(int fadeOutTime);
    void SetEffectShowKeysTiming(int visibleTime, int fadeOutTime);

    // Whether desktop-wide input is being listened to now.
    bool IsListening() const;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
