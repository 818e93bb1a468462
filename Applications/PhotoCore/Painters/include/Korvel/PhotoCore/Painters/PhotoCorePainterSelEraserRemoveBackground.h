#pragma once

#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelCommonRemoveBackground.h>
#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelEraser.h>

namespace Korvel::PhotoCore::Painters
{
// Erases marks of background removal: only mask values above the brush value are cleared, so an
// eraser of the object index takes background marks away and leaves the object. After every
// stroke the picture is segmented again.
class PhotoCorePainterSelEraserRemoveBackground final : public PhotoCorePainterSelEraser,
                                                        private PhotoCorePainterCommonRemoveBackground
{
public:
    static IPhotoCorePainter* Create(const Initializer& initializer);
    explicit PhotoCorePainterSelEraserRemoveBackground(const Initializer& initializer);

    PaintPatch PaintXY(unsigned x, unsigned y) override;
    void Save(bool force) override;
    bool IsSaveSlow() const override { return true; }

    Outcome GetLastOutcome() const { return m_outcome; }

private:
    Outcome m_outcome = Outcome::Stored;
    // The working mask as the stroke found it: what the stroke changed is where they differ.
    boost::intrusive_ptr<const Proc::IDataVideo> m_start;
};
}
