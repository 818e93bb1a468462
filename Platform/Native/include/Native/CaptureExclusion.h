#pragma once

// Keeping this program's own panels out of screen recordings. A grab of the root window holds
// every window, ours included; the exclusion paints over the parts of a grabbed frame that our
// excluded windows cover with what the other clients' windows show beneath them.

#include "Native/FrameGrabber.h"

#include <QRect>

#include <cstdint>
#include <mutex>
#include <set>

class QWidget;

namespace Native
{
class ICaptureExclusion
{
public:
    virtual ~ICaptureExclusion() = default;
    // True when the windows beneath ours can be composed on this display (Composite present and
    // windows redirected, by a compositing manager or by this process's CompositeSession).
    virtual bool IsAvailable() = 0;
    // Rewrites, for every excluded window that is viewable and meets `rootRect`, its part of
    // `frame` (a grab of `rootRect`) with the picture of the other clients' windows beneath.
    // Costs in proportion to the excluded windows' area. Used on one thread at a time.
    virtual void Repair(FrameBuffer& frame, const QRect& rootRect) = 0;
    // Lets go of what repairs keep from frame to frame (the window events they follow); called
    // when a capture run ends. The next Repair starts afresh.
    virtual void End() = 0;
};

// The windows of this process kept out of recordings (sharing type 0). Read from any thread.
class ExcludedWindows
{
public:
    static ExcludedWindows& Instance();

    // Records the top-level window of `widget`; the record follows its native window when Qt
    // recreates it and is dropped when the widget is destroyed. GUI thread.
    void SetExcluded(QWidget* widget, bool excluded);
    // Records a native window by id (windows made without Qt).
    void SetExcluded(std::uint32_t windowId, bool excluded);

    std::set<std::uint32_t> Ids() const;
    bool Contains(std::uint32_t windowId) const;

private:
    ExcludedWindows() = default;
    mutable std::mutex m_mutex;
    std::set<std::uint32_t> m_ids;
};
}
