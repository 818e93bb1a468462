#pragma once

#include <Korvel/PhotoCore/Painters/PhotoCorePainterBrush.h>

#include <Korvel/PhotoCore/SettingsPainterBrush.h>

#include <Korvel/Core/Statistics.h>

#include <cstdint>

namespace Korvel::PhotoCore::Painters
{
// The clone stamp: paints, through the mask, the image itself displaced by the settings' offset;
// the stroke becomes a new editing step of the object-erase tool.
class PhotoCorePainterClone final : public PhotoCorePainterBrush
{
public:
    static IPhotoCorePainter* Create(const Initializer& initializer) { return new PhotoCorePainterClone(initializer); }
    explicit PhotoCorePainterClone(const Initializer& initializer);

    PaintPatch PaintXY(unsigned x, unsigned y) override;
    void Save(bool force) override;

private:
    boost::intrusive_ptr<const SettingsPainterClone> m_cloneSettings;
    std::uint8_t m_index = 255;
};

// An independent copy of the frame in its own format with every pixel opaque: transparency is
// flattened onto white.
boost::intrusive_ptr<Proc::IDataVideo> MakeAlloy(const boost::intrusive_ptr<Proc::IDataVideo>& frame,
                                                 Core::PerformanceTimer& timer);
}
