#pragma once

#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelBrush.h>
#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelCommonRemoveBackground.h>

namespace Korvel::PhotoCore::Painters
{
// The object and background marks of background removal: the engine's brush index (object or
// background) decides what a stroke paints. The marks accumulate over the current selection; at
// the end of a stroke they are stored or the picture is segmented from them.
class PhotoCorePainterSelBrushRemoveBackground final : public PhotoCorePainterSelBrush,
                                                       private PhotoCorePainterCommonRemoveBackground
{
public:
    static IPhotoCorePainter* Create(const Initializer& initializer);
    explicit PhotoCorePainterSelBrushRemoveBackground(const Initializer& initializer);

    void Save(bool force) override;
    bool IsSaveSlow() const override { return true; }

    // What the last Save did with the marks; Stored before any.
    Outcome GetLastOutcome() const { return m_outcome; }

private:
    Outcome m_outcome = Outcome::Stored;
    // The working mask as the stroke found it: what the stroke changed is where they differ.
    boost::intrusive_ptr<const Proc::IDataVideo> m_start;
};
}
