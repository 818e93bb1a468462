#pragma once

#include "Common/CursorPositionProvider.h"

#include "Korvel/PropagateConstPtr.h"
#include "Korvel/Proc/IDataVideo.h"

#include <QPoint>
#include <QRect>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Rv
{
// Draws the current system cursor into captured frames. Used on one capture thread.
class CursorProvider : public CursorPositionProvider
{
public:
    CursorProvider();
    ~CursorProvider() override;

    void SetScaleFactor(double scaleFactor);
    double GetScaleFactor() const;

    // Draws the cursor at `position` into the frame of the captured `area` (both in global
    // display points). Draws nothing when the cursor is hidden or cannot be read; clips at the
    // frame's edges.
    void DrawCursor(const boost::intrusive_ptr<Korvel::Proc::IDataVideo>& frame, const QRect& area,
                    const QPoint& position);

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
