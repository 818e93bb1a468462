/*
 * Paints a single colour over the image. The colour and opacity of the settings become blender
 * settings before the base painter is built, because its constructor takes them, and Save adds the
 * blended frame as a new undo step.
 */
#include <Korvel/PhotoCore/Painters/PhotoCorePainterColorBrush.h>

#include <Korvel/PhotoCore/IPhotoCore.h>

#include <algorithm>
#include <cstdint>

namespace Korvel::PhotoCore::Painters
{
namespace
{
// The colour laid over the image, with the opacity of the settings (percent) as 0..255.
Blender::IBlender::Initializer ColorBlenderSettings(const ISettingsPainter& painterSettings)
{
    const auto& settings = dynamic_cast<const SettingsPainterColorBrush&>(painterSettings);
    Blender::IBlender::Initializer blender(Blender::IBlender::Initializer::MASK_TYPE_FRAME, settings.color);
    // In 64 bits: an opacity beyond a 32-bit product is still a full one.
    const std::int64_t scaled = std::int64_t(settings.opacity) * 255;
    // Percent to byte, rounded down: 50 gives 12750 / 100 = 127, 100 gives 255, 300 is capped at
    // 255, and zero or less gives 0.
    blender.SetOpacity(static_cast<std::uint8_t>(scaled <= 99 ? 0 : std::min<std::int64_t>(scaled / 100, 255)));
    return blender;
}
}

PhotoCorePainterColorBrush::PhotoCorePainterColorBrush(const Initializer& initializer)
    : PhotoCorePainterImpl(initializer),
      PhotoCorePainterSelSmooth(initializer, ColorBlenderSettings(*initializer.painterSettings))
{
    if (m_brush)
        m_brush->SetIndex(255);
}

void PhotoCorePainterColorBrush::Save(bool force)
{
    // FixTransparency runs only when there is something to save; if it returns true, no step is
    // added here.
    if ((!m_changed && !force) || FixTransparency(true))
        return;
    const FramePtr frame = GetVideoImpl(m_undo->GetVideo(NO_INDEX), m_overlay);
    SettingsCore settings = IPhotoCore::PrepareFrameInfo(m_undo->GetSettings(NO_INDEX), SettingsCore());
    settings.effects.package.SetCurrentTool(m_drawer->GetCurrentToolID());
    m_undo->Add(settings, frame, nullptr,
                MaskInfo(Proc::CropInfo{}, MaskInfo::MaskInfoEx(PaletteBlenderSettings())));
}
}
