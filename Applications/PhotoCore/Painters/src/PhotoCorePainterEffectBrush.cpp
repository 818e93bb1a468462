/*
 * Applies effects directly to a working frame, m_result, either over the whole image or in the
 * brush's square around the last point. PaintEffect prepares the settings for the undo step, picks
 * an applier (the whole package through the drawer, or one cached effect), runs it and passes the
 * result to the notifier. m_result is kept between calls, so effects build up on each other until
 * Save adds the frame to the undo history together with the settings of the last PaintEffect.
 */
#include <Korvel/PhotoCore/Painters/PhotoCorePainterEffectBrush.h>

#include <Korvel/PhotoCore/EffectApplier.h>
#include <Korvel/PhotoCore/IPhotoCore.h>

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Index.h>
#include <Korvel/Proc/DataVideoUtils.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsColorspaceConverter.h>
#include <Korvel/Proc/SettingsEffectPad.h>

#include <algorithm>
#include <cstdint>

namespace Korvel::PhotoCore::Painters
{
namespace
{
using Applier = PhotoCorePainterEffectBrush::Applier;

// The whole package through the engine, the mask as the second input of its effects.
class PaintEffectApplierImplCommon final : public Applier
{
public:
    void Apply(IPhotoCorePainter::FramePtr& frame, const IPhotoCorePainter::FramePtr& mask, SettingsCore& core,
               IPhotoCoreDrawer* drawer, const boost::intrusive_ptr<Proc::IOneInputEffectVideo>&,
               Core::PerformanceTimer&) const override
    {
        // The order of the list matters: the frame goes first and comes back in the same place,
        // with the mask behind it.
        IPhotoCoreDrawer::IDataVideoList frames{frame, mask->Copy(Proc::IDataVideo::COPY_FOR_READING)};
        drawer->ApplyEffect(frames, core, IPhotoCoreDrawer::APPLY_EFFECT_MODE_DEFAULT);
        frame = frames[0];
    }
};

// The one cached effect on the frame alone: the mask plays no part.
class PaintEffectApplierImplSingle final : public Applier
{
public:
    void Apply(IPhotoCorePainter::FramePtr& frame, const IPhotoCorePainter::FramePtr&, SettingsCore&,
               IPhotoCoreDrawer*, const boost::intrusive_ptr<Proc::IOneInputEffectVideo>& effect,
               Core::PerformanceTimer& timer) const override
    {
        CoreUtil::Details::TimerScope timing(&timer);
        effect->Process(frame);
        (void)effect->GetStatistic();
    }
};

// Where the brush's square around a point lies on a W x H image: the part inside the image
// (cx, cy, cw, ch) and how much the square sticks out on each side.
struct BrushSquare
{
    std::int64_t cx, cy, cw, ch;
    Proc::CropInfo pad;
    bool padded() const { return pad.left || pad.right || pad.top || pad.bottom; }
};

// False when the square holds no pixel of the image: a square that ends exactly at the left or
// top edge misses it as well as one that lies farther out.
bool PlaceBrushSquare(std::int64_t x0, std::int64_t y0, std::int64_t bw, std::int64_t bh, std::int64_t width,
                      std::int64_t height, BrushSquare& square)
{
    // With a width of 100 and a square 40 wide, x0 = -40 covers columns -40 to -1 and x0 = 100
    // starts past the last column, so both miss; -39 and 99 still touch one column.
    if (bw <= 0 || bh <= 0 || x0 <= -bw || y0 <= -bh || x0 >= width || y0 >= height)
        return false;
    square.cx = std::max<std::int64_t>(x0, 0);
    square.cy = std::max<std::int64_t>(y0, 0);
    // The square may stick out on both sides of a small image.
    square.cw = std::min(x0 + bw, width) - square.cx;
    square.ch = std::min(y0 + bh, height) - square.cy;
    square.pad = Proc::CropInfo{static_cast<std::uint32_t>(square.cx - x0),
                                static_cast<std::uint32_t>(std::max<std::int64_t>(0, x0 + bw - width)),
                                static_cast<std::uint32_t>(square.cy - y0),
                                static_cast<std::uint32_t>(std::max<std::int64_t>(0, y0 + bh - height))};
    return true;
}
}

IPhotoCorePainter* PhotoCorePainterEffectBrush::Create(const Initializer& initializer)
{
    return new PhotoCorePainterEffectBrush(initializer);
}

PhotoCorePainterEffectBrush::PhotoCorePainterEffectBrush(const Initializer& initializer)
    : PhotoCorePainterImpl(initializer), PhotoCorePainterSelBrush(initializer, false),
      m_effectBrushSettings(dynamic_cast<const SettingsPainterEffectBrush*>(initializer.painterSettings.get()))
{
}

void PhotoCorePainterEffectBrush::PaintEffect(const EffectsSettings& settings, FrameNotifier notifier, bool)
{
    if (FixTransparency(false))
        return;
    const bool single = m_effectBrushSettings && m_effectBrushSettings->singleEffect;
    // PrepareSingleEffect takes the front of the list, which must therefore not be empty.
    if (single && settings.effects.empty())
        return;
    PrepareCore(settings);

    const PaintEffectApplierImplCommon common;
    const PaintEffectApplierImplSingle one;
    const Applier* applier = &common;
    if (single)
    {
        PrepareSingleEffect(settings);
        applier = &one;
    }

    // The copy is made on the first call only; later calls go on from the previous result, and the
    // start frame stays unchanged.
    if (!m_result)
        m_result = m_video->Copy(Proc::IDataVideo::COPY_DEEP);
    if (m_effectBrushSettings && m_effectBrushSettings->applyLocal)
        ApplyInBrushSquare(*applier);
    else
        ApplyToWholeImage(*applier);

    if (notifier)
        notifier(m_result);
}

void PhotoCorePainterEffectBrush::PrepareCore(const EffectsSettings& settings)
{
    // Rebuilt on each call, because both the appliers and Save use m_core. The package names and
    // index from the brush settings replace those that came with the effects.
    m_core = IPhotoCore::PrepareFrameInfo(m_undo->GetSettings(NO_INDEX), SettingsCore());
    m_core.effects = settings;
    EffectsSettingsPackage& package = m_core.effects.package;
    if (m_effectBrushSettings)
    {
        package.name = m_effectBrushSettings->packageName;
        package.presetName = m_effectBrushSettings->presetName;
        package.packageIndex = m_effectBrushSettings->packageIndex;
    }
    package.drawingToolName = m_settings->GetDrawingToolName();
    package.SetCurrentTool(m_settings->GetCurrentTool());
}

void PhotoCorePainterEffectBrush::PrepareSingleEffect(const EffectsSettings& settings)
{
    const Proc::Settings& effectSettings = settings.effects.front()->GetEffectSettings();
    // Creating an effect is needed only when its class changes; the settings are passed on every
    // call, so a new strength or parameter still reaches the cached effect.
    if (!m_effect || m_effectClassId != effectSettings.GetClassId())
    {
        m_effect = Core::CoreManager::Instance()->GetEffectFactory()->CreateOneInputEffectVideo(
            effectSettings.GetClassId(), Proc::ImplNames::DEFAULT, nullptr);
        m_effectClassId = effectSettings.GetClassId();
    }
    m_effect->SetSettings(effectSettings);
}

void PhotoCorePainterEffectBrush::RestoreFormat(FramePtr& frame, PixFmt format)
{
    if (frame->GetPixelFormat() != format)
        CoreUtil::ApplyEffect(Proc::SettingsColorspaceConverter({format}, true), frame, &m_timer);
}

void PhotoCorePainterEffectBrush::ApplyToWholeImage(const Applier& applier)
{
    FramePtr frame = m_result->Copy(Proc::IDataVideo::COPY_SHARED);
    // Remembered before the effect runs, since an effect may hand back another pixel format and
    // the next call should start from the same one.
    const PixFmt format = frame->GetPixelFormat();
    applier.Apply(frame, m_alpha, m_core, m_drawer, m_effect, m_timer);
    RestoreFormat(frame, format);
    m_result = frame;
}

void PhotoCorePainterEffectBrush::ApplyInBrushSquare(const Applier& applier)
{
    FramePtr frame = m_result->Copy(Proc::IDataVideo::COPY_SHARED);
    const Conf::FrameInfo info = frame->GetFrameInfo();
    const PixFmt format = frame->GetPixelFormat();
    const FramePtr stamp = m_drawer->GetBrush() ? m_drawer->GetBrush()->GetBrush() : FramePtr();
    // Without a brush stamp there is no square to work in, and the picture stays as it is.
    if (!stamp)
    {
        m_result = frame;
        return;
    }
    const Conf::FrameInfo brushInfo = stamp->GetFrameInfo();
    const std::int64_t bw = brushInfo.width;
    const std::int64_t bh = brushInfo.height;
    // The square is centred on the last painted point: with a width of 41 and m_lastX = 10 it
    // starts at 10 - 20 = -10. Signed 64-bit values let it begin left of or above the image.
    const std::int64_t x0 = std::int64_t(m_lastX) - bw / 2;
    const std::int64_t y0 = std::int64_t(m_lastY) - bh / 2;
    BrushSquare square{};
    if (!PlaceBrushSquare(x0, y0, bw, bh, info.width, info.height, square))
    {
        m_result = frame;
        return;
    }
    const auto cx = static_cast<std::uint32_t>(square.cx);
    const auto cy = static_cast<std::uint32_t>(square.cy);
    const auto cw = static_cast<std::uint32_t>(square.cw);
    const auto ch = static_cast<std::uint32_t>(square.ch);
    frame->Crop(cx, cy, cw, ch);
    // Transparent padding brings the cropped piece back to the full size of the square, so the
    // effect gets a frame of the same size at the image border as in the middle.
    if (square.padded())
        CoreUtil::ApplyEffect(Proc::SettingsEffectPad(square.pad, Proc::Color::Transparent()), frame, &m_timer);

    FramePtr mask = m_alpha->Copy(Proc::IDataVideo::COPY_FOR_READING);
    mask->Crop(cx, cy, cw, ch);
    applier.Apply(frame, mask, m_core, m_drawer, m_effect, m_timer);
    RestoreFormat(frame, format);
    // The padding is cut off again, leaving just the cw by ch pixels that belong to the image.
    if (square.padded())
        frame->Crop(square.pad.left, square.pad.top, cw, ch);

    const FramePtr target = m_result->Copy(Proc::IDataVideo::COPY_SHARED);
    // The piece goes back to where it was cropped, so pixels outside the square keep their earlier
    // values. Its format was restored above to match the target's.
    Proc::CopyDataVideo(frame, target, int(cx), int(cy));
    m_result = target;
}

void PhotoCorePainterEffectBrush::Save(bool)
{
    // The force flag is ignored: without a PaintEffect that got as far as a result, there is
    // neither a frame nor prepared settings to store.
    if (!m_result)
        return;
    m_undo->Add(m_core, m_result, nullptr,
                MaskInfo(Proc::CropInfo{}, MaskInfo::MaskInfoEx(Blender::IBlender::Initializer(
                                               Blender::IBlender::Initializer::MASK_TYPE_PALETTE, Proc::Color::Black(0)))));
}
}
