#pragma once

#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelBrush.h>

#include <Korvel/PhotoCore/SettingsPainterBrush.h>

namespace Korvel::PhotoCore::Painters
{
// Smooths the edge of a background-removal result by hand: starts from an active lasso's area, or
// from the removal result with its outline smoothed (a selection another tool made is taken as
// it is), and stores the smoothed selection, hiding the lassos, in one undo entry.
class PhotoCorePainterSelSmoothRemoveBackground final : public PhotoCorePainterSelSmooth
{
public:
    static IPhotoCorePainter* Create(const Initializer& initializer);
    explicit PhotoCorePainterSelSmoothRemoveBackground(const Initializer& initializer);

    void Start(unsigned x, unsigned y) override;
    void Save(bool force) override;

private:
    boost::intrusive_ptr<const SettingsPainterSelSmoothRemoveBackground> m_smoothSettings;
};
}
