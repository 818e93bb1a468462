/*
 * Paints lasso shapes and plain contours into a frame by means of a contour-drawing effect.
 * PaintLasso resets the mask, draws its lassos in sequence and reports a rectangle around their
 * points, while PaintContours draws on top of what the frame already holds. Both use a
 * ContourPainter, which keeps one effect for all contours of a call.
 */
#include <Korvel/PhotoCore/LassoUtil.h>
#include <Korvel/PhotoCore/ShapeKinds.h>

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/IEffectFactory.h>
#include <Korvel/Proc/IOneInputEffectVideo.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsEffectDrawContours.h>

#include <algorithm>
#include <cstdint>

namespace Korvel::PhotoCore::CoreUtil
{
namespace
{
// Fills contours through one contour-drawing effect; a thick contour gets a three-pixel outline.
class ContourPainter
{
public:
    explicit ContourPainter(bool thick)
        : m_effect(Core::CoreManager::Instance().GetEffectFactory()->CreateOneInputEffectVideo(
              Proc::SettingsEffectDrawContours::CLASS_ID, Proc::ImplNames::DEFAULT, nullptr)),
          m_outlineWidth(thick ? 3 : 1)
    {
    }

    void Paint(const Contour& contour, boost::intrusive_ptr<Proc::IDataVideo>& frame, const Proc::Color& color)
    {
        // The contour is part of the settings, so they are built and set anew for each one.
        Proc::SettingsEffectDrawContours settings(contour, color);
        settings.outlineWidth = m_outlineWidth;
        m_effect->SetSettings(settings);
        m_effect->Process(frame);
    }

private:
    boost::intrusive_ptr<Proc::IOneInputEffectVideo> m_effect;
    std::int32_t m_outlineWidth;
};
}

void PaintLasso(const ShapeInfo& lasso, boost::intrusive_ptr<Proc::IDataVideo>& mask, Proc::CropInfo& rect, bool thick)
{
    const auto& items = dynamic_cast<const LassoInfo&>(lasso.GetImpl()).Settings().lassos;
    const Conf::FrameInfo info = mask->GetFrameInfo();
    // When the first lasso subtracts, it needs something to subtract from, so the mask starts
    // fully selected and the rectangle covers the whole frame.
    const bool startSelected = !items.empty() && items.front().isMinus;
    mask->Fill(startSelected ? Proc::Color::White() : Proc::Color::Black());
    rect = startSelected ? Proc::CropInfo{0, info.width, 0, info.height} : Proc::CropInfo::Empty();
    // The clamps below use width - 1 and height - 1, which need at least one column and row.
    if (items.empty() || info.width == 0 || info.height == 0)
        return;

    ContourPainter painter(thick);
    for (const LassoInfoDetails::Lasso& item : items)
    {
        if (item.points.empty())
            continue;
        Contour contour;
        contour.reserve(item.points.size());
        for (const LassoInfoDetails::Point& point : item.points)
        {
            // The contour keeps the point unclamped and only the rectangle is limited: in a frame
            // 100 wide, x = 130 counts as column 99.
            contour.push_back({point.x, point.y});
            // Points beside the picture widen the rectangle to its edge, not beyond.
            rect.Apart(static_cast<std::uint32_t>(std::clamp<std::int64_t>(point.x, 0, info.width - 1)),
                       static_cast<std::uint32_t>(std::clamp<std::int64_t>(point.y, 0, info.height - 1)));
        }
        // Order matters, since a later lasso overpaints earlier ones. Subtracting lassos also
        // widen the rectangle and never shrink it, so it may be larger than the selection.
        painter.Paint(contour, mask, item.isMinus ? Proc::Color::Black() : Proc::Color::White());
    }
}

void PaintContours(const std::vector<Contour>& contours, boost::intrusive_ptr<Proc::IDataVideo>& frame,
                   const Proc::Color& color, bool thick)
{
    ContourPainter painter(thick);
    for (const Contour& contour : contours)
        painter.Paint(contour, frame, color);
}
}
