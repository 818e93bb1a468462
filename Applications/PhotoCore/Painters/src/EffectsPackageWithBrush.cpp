/*
 * Applies one list of effects to the foreground and another to the background of a picture, then
 * joins both through a mask that is either a computed shape or the brush's own painting. Start
 * ties a cache, which outlives the painter, to the package step. BeginPass freezes the brush mask,
 * and ApplyImpl then rebuilds only those cached layers and masks whose settings changed before
 * blending. Painting and BeginPass share m_maskLock, so a pass works from a stable copy while
 * strokes go on. Saving runs the effects again and adds an undo step, with the brush mask if that
 * was the one used.
 */
#include <Korvel/PhotoCore/Painters/EffectsPackageWithBrush.h>

#include <Korvel/PhotoCore/MaskInfo.h>

#include <Korvel/Core/CoreManager.h>
#include <Korvel/PixFmtDescription.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsColorspaceConverter.h>
#include <Korvel/Proc/SettingsEffectAlphaInserter.h>
#include <Korvel/Proc/SettingsEffectExtraAlphaExtractor.h>
#include <Korvel/Proc/SettingsEffectImageBlender.h>
#include <Korvel/Proc/SettingsEffectShapeMask.h>
#include <Korvel/Proc/SettingsResizer.h>

namespace Korvel::PhotoCore::Painters
{
namespace
{
using FramePtr = IPhotoCorePainter::FramePtr;

// Pixel aspect counts as well as size: frames with equal dimensions but different aspect are not
// interchangeable here.
bool SameFrameInfo(const FramePtr& a, const FramePtr& b)
{
    const Conf::FrameInfo x = a->GetFrameInfo();
    const Conf::FrameInfo y = b->GetFrameInfo();
    return x.width == y.width && x.height == y.height && x.aspectX == y.aspectX && x.aspectY == y.aspectY;
}

// Declared without a body: the two specialisations below pick the factory call by interface type,
// and any other type fails at link time.
template <class Effect>
boost::intrusive_ptr<Effect> CreateEffect(const std::string& classId);

template <>
boost::intrusive_ptr<Proc::IOneInputEffectVideo> CreateEffect<Proc::IOneInputEffectVideo>(const std::string& classId)
{
    return Core::CoreManager::Instance().GetEffectFactory()->CreateOneInputEffectVideo(classId, Proc::ImplNames::DEFAULT,
                                                                                      nullptr);
}

template <>
boost::intrusive_ptr<Proc::ITwoInputEffectVideo> CreateEffect<Proc::ITwoInputEffectVideo>(const std::string& classId)
{
    return Core::CoreManager::Instance().GetEffectFactory()->CreateTwoInputEffectVideo(classId, Proc::ImplNames::DEFAULT,
                                                                                      nullptr);
}
}

template <class TBrush, class TSettings>
IPhotoCorePainter* PhotoCorePainterEffectsPackageWithBrush<TBrush, TSettings>::Create(
    const IPhotoCorePainter::Initializer& initializer)
{
    return new PhotoCorePainterEffectsPackageWithBrush(initializer);
}

template <class TBrush, class TSettings>
PhotoCorePainterEffectsPackageWithBrush<TBrush, TSettings>::PhotoCorePainterEffectsPackageWithBrush(
    const IPhotoCorePainter::Initializer& initializer)
    : PhotoCorePainterImpl(initializer), TBrush(initializer), PhotoCorePainterEffectsPackageBase(initializer),
      m_brushSettings(&dynamic_cast<const TSettings&>(*initializer.painterSettings)),
      m_converter(CreateEffect<Proc::IOneInputEffectVideo>(Proc::SettingsColorspaceConverter::CLASS_ID)),
      m_shapeMask(CreateEffect<Proc::IOneInputEffectVideo>(Proc::SettingsEffectShapeMask::CLASS_ID)),
      m_imageBlender(CreateEffect<Proc::ITwoInputEffectVideo>(Proc::SettingsEffectImageBlender::CLASS_ID)),
      m_extraAlphaExtractor(CreateEffect<Proc::IOneInputEffectVideo>(Proc::SettingsEffectExtraAlphaExtractor::CLASS_ID)),
      m_alphaInserter(CreateEffect<Proc::ITwoInputEffectVideo>(Proc::SettingsEffectAlphaInserter::CLASS_ID)),
      m_downScaler(CreateEffect<Proc::IOneInputEffectVideo>(Proc::SettingsResizer::CLASS_ID)),
      m_upScaler(CreateEffect<Proc::IOneInputEffectVideo>(Proc::SettingsResizer::CLASS_ID)),
      m_toBgra(CreateEffect<Proc::IOneInputEffectVideo>(Proc::SettingsColorspaceConverter::CLASS_ID)),
      m_fromBgra(CreateEffect<Proc::IOneInputEffectVideo>(Proc::SettingsColorspaceConverter::CLASS_ID))
{
    // The target of this converter never changes, so it is set once. m_fromBgra depends on the
    // frame and is set in each pass that needs it.
    m_toBgra->SetSettings(Proc::SettingsColorspaceConverter({PIX_FMT_BGRA}, true));
    // The slot keeps the cache for the next painter; whether it still fits is decided once the
    // package step is known (Start).
    m_cache = std::dynamic_pointer_cast<CacheEffectsPackageWithBrush>(initializer.cacheInfo);
    // The cast yields null both for an empty slot and for a cache of another type; either way a
    // new cache takes over the slot.
    if (!m_cache)
    {
        m_cache = std::make_shared<CacheEffectsPackageWithBrush>();
        initializer.cacheInfo = m_cache;
    }
    // Initial settings are only a fallback and never replace effects that are already there.
    if (Effects().empty() && m_brushSettings->initialSettings)
        Effects().insert(EffectPtr(m_brushSettings->initialSettings));
    m_imageBlender->SetSettings(
        Proc::SettingsEffectImageBlender(0, 0, 255, Proc::SettingsEffectImageBlender::BLEND_ALPHA_PER_PIXEL));
    // A placeholder format; CreateAlphaExt sets the real one when it meets a frame whose format
    // differs from m_extractorFormat.
    m_extraAlphaExtractor->SetSettings(Proc::SettingsEffectExtraAlphaExtractor(PixFmt(-1)));
    m_alphaInserter->SetSettings(Proc::SettingsEffectAlphaInserter());
}

template <class TBrush, class TSettings>
PhotoCorePainterEffectsPackageWithBrush<TBrush, TSettings>::~PhotoCorePainterEffectsPackageWithBrush()
{
    waitForReadyToDelete();
}

template <class TBrush, class TSettings>
void PhotoCorePainterEffectsPackageWithBrush<TBrush, TSettings>::Start(unsigned x, unsigned y)
{
    // The base runs first because CheckCacheKey looks up the frame by m_packageIndex.
    PhotoCorePainterEffectsPackageBase::Start(x, y);
    CheckCacheKey();
}

template <class TBrush, class TSettings>
void PhotoCorePainterEffectsPackageWithBrush<TBrush, TSettings>::CheckCacheKey()
{
    const FramePtr stepFrame = m_undo->GetVideo(m_packageIndex);
    // Step index and frame have to match together. Otherwise layers computed from another picture
    // would be blended into this one, since SetSettings compares only settings.
    if (!m_cache->IsFor(m_packageIndex, stepFrame))
        m_cache->ResetFor(m_packageIndex, stepFrame);
}

template <class TBrush, class TSettings>
IPhotoCorePainter::PaintPatch PhotoCorePainterEffectsPackageWithBrush<TBrush, TSettings>::PaintXY(unsigned x, unsigned y)
{
    // A stroke changes the mask that BeginPass copies, so the two must not overlap. The mutex is
    // not recursive: nothing called under this lock may take it again.
    std::lock_guard<std::mutex> lock(m_maskLock);
    return TBrush::PaintXY(x, y);
}

template <class TBrush, class TSettings>
void PhotoCorePainterEffectsPackageWithBrush<TBrush, TSettings>::PaintEffect(const EffectsSettings& effects,
                                                                            IPhotoCorePainter::FrameNotifier callback,
                                                                            bool recordOnly)
{
    PhotoCorePainterEffectsPackageBase::PaintEffect(effects, std::move(callback), recordOnly);
    // Set for record-only requests too, so that a later Save without force still commits them.
    this->m_changed = true;
}

template <class TBrush, class TSettings>
void PhotoCorePainterEffectsPackageWithBrush<TBrush, TSettings>::Save(bool force)
{
    if (this->m_changed || force)
        PhotoCorePainterEffectsPackageBase::Save(force);
}

template <class TBrush, class TSettings>
void PhotoCorePainterEffectsPackageWithBrush<TBrush, TSettings>::BeginPass() const
{
    std::lock_guard<std::mutex> lock(m_maskLock);
    // The pass reads this copy and never the live mask, so strokes made meanwhile show up only in
    // the next pass. It is null when there is no brush mask.
    m_alphaSnapshot = this->m_alpha ? this->m_alpha->Copy(Proc::IDataVideo::COPY_DEEP) : nullptr;
}

template <class TBrush, class TSettings>
void PhotoCorePainterEffectsPackageWithBrush<TBrush, TSettings>::CountRun()
{
    // Takes the lock PaintXY holds, so a run is never counted in the middle of a stroke.
    std::lock_guard<std::mutex> lock(m_maskLock);
    PhotoCorePainterEffectsPackageBase::CountRun();
}

// Stores the new settings and drops just the results they make stale. If only the background
// effects change, the foreground layer and a shape mask survive and a single list runs again.
template <class TBrush, class TSettings>
void PhotoCorePainterEffectsPackageWithBrush<TBrush, TSettings>::SetSettings(const SettingsEffectMaskBlender& s) const
{
    SettingsEffectMaskBlender& cached = Cache().cachedSettings;
    // All three comparisons must come before the assignment below, because cached is a reference
    // to the stored settings and would afterwards equal s. An external mask never counts as
    // unchanged: the brush may have painted on it while the settings stayed the same.
    const bool alphaStays = !s.useExternalMask && cached.IsAlphaEqual(s);
    const bool fgStays = cached.IsFgEffectsEqual(s);
    const bool bgStays = cached.IsBgEffectsEqual(s);
    if (!(cached == s))
        cached = s;
    auto& results = Cache().cachedResults;
    if (!fgStays)
        results[CacheEffectsPackageWithBrush::FOREGROUND] = nullptr;
    if (!bgStays)
        results[CacheEffectsPackageWithBrush::BACKGROUND] = nullptr;
    if (!alphaStays)
        results[CacheEffectsPackageWithBrush::ALPHA] = nullptr;
}

// Prepares both scalers for a frame of this size, or returns false to have the effects run at full
// size.
template <class TBrush, class TSettings>
bool PhotoCorePainterEffectsPackageWithBrush<TBrush, TSettings>::SetResizer(const FramePtr& frame) const
{
    const Conf::FrameInfo info = frame->GetFrameInfo();
    if (info.width < 5)
        return false;
    Proc::SettingsResizer down(Proc::SettingsResizer::FRAME_SIZE_CUSTOM, Proc::SettingsResizer::MODE_FILL, 1024, 768, 1, 1);
    down.SetResizeMethod(Proc::SettingsResizer::METHOD_BILINEAR);
    m_downScaler->SetSettings(down);
    // Width and height are rounded up to even numbers: 1001 becomes 1002, while 1000 stays.
    // RunList crops the extra column or row away again.
    Proc::SettingsResizer up(Proc::SettingsResizer::FRAME_SIZE_CUSTOM, Proc::SettingsResizer::MODE_AUTO,
                             (info.width + 1) & ~1u, (info.height + 1) & ~1u, info.aspectX, info.aspectY);
    up.SetResizeMethod(6);
    m_upScaler->SetSettings(up);
    return true;
}

template <class TBrush, class TSettings>
void PhotoCorePainterEffectsPackageWithBrush<TBrush, TSettings>::SetColorspaceConverter(const FramePtr& frame) const
{
    // Setting up the converter is skipped while the format stays the same, so m_converterFormat
    // must change together with its settings.
    if (std::int32_t(frame->GetPixelFormat()) == m_converterFormat)
        return;
    m_converterFormat = std::int32_t(frame->GetPixelFormat());
    Proc::SettingsColorspaceConverter settings({frame->GetPixelFormat()}, true);
    settings.SetPadColor(0, 0, 0);
    m_converter->SetSettings(settings);
}

// Runs one layer's effects in order, each on the output of the one before, and returns a frame in
// the input's size and format. An empty list gives a plain copy, which still goes through the
// scalers if scaled is set.
template <class TBrush, class TSettings>
FramePtr PhotoCorePainterEffectsPackageWithBrush<TBrush, TSettings>::RunList(const FramePtr& frame,
                                                                             const IEffectSettings::List& effects,
                                                                             bool scaled) const
{
    const Conf::FrameInfo info = frame->GetFrameInfo();
    // Foreground and background both start from the same frame, so neither list may alter it.
    FramePtr result = frame->Copy(Proc::IDataVideo::COPY_DEEP);
    if (scaled)
        m_downScaler->Process(result);
    for (const IEffectSettings::Ptr& effect : effects)
    {
        IPhotoCoreDrawer::IDataVideoList frames{result};
        SettingsCore core{IEffectSettings::ConstPtr(effect)};
        m_drawer->ApplyEffect(frames, core, IPhotoCoreDrawer::APPLY_EFFECT_MODE_DEFAULT);
        result = frames.at(0);
    }
    if (scaled)
    {
        m_upScaler->Process(result);
        result = result->Copy(Proc::IDataVideo::COPY_SHARED);
        // Brings the even-sized upscaled picture back to the exact input size, for example from
        // 1002 to 1001 columns.
        result->Crop(0, 0, info.width, info.height);
    }
    // Effects may hand back another pixel format, but the two layers have to match before they are
    // blended.
    m_converter->Process(result);
    return result;
}

template <class TBrush, class TSettings>
void PhotoCorePainterEffectsPackageWithBrush<TBrush, TSettings>::CreateAlpha(const FramePtr& x, const FramePtr& mask) const
{
    auto& results = Cache().cachedResults;
    FramePtr& alpha = results[CacheEffectsPackageWithBrush::ALPHA];
    // Settings changes have already cleared this entry in SetSettings, so only a change of frame
    // geometry is left to detect.
    if (alpha && SameFrameInfo(alpha, x))
        return;
    // The extended alpha is derived from this one and must not outlive it.
    results[CacheEffectsPackageWithBrush::EXTENDED_ALPHA] = nullptr;
    // A computed shape needs only a frame of the right geometry to work on. The external branch
    // dereferences mask, so there BeginPass must have found a brush mask.
    if (!Cache().cachedSettings.useExternalMask)
    {
        m_shapeMask->SetSettings(Cache().cachedSettings.mask);
        FramePtr shape = x->Copy(Proc::IDataVideo::COPY_FOR_READING);
        m_shapeMask->Process(shape);
        alpha = shape;
        return;
    }
    alpha = mask->Copy(Proc::IDataVideo::COPY_DEEP);
}

// Derives the second mask from ALPHA, so CreateAlpha has to run before it. The result depends on
// the pixel format, and a new format forces a rebuild even when the mask is unchanged.
template <class TBrush, class TSettings>
void PhotoCorePainterEffectsPackageWithBrush<TBrush, TSettings>::CreateAlphaExt(const FramePtr& frame) const
{
    auto& results = Cache().cachedResults;
    FramePtr& extended = results[CacheEffectsPackageWithBrush::EXTENDED_ALPHA];
    if (extended && m_extractorFormat == std::int32_t(frame->GetPixelFormat()))
        return;
    extended = results[CacheEffectsPackageWithBrush::ALPHA];
    if (m_extractorFormat != std::int32_t(frame->GetPixelFormat()))
    {
        m_extractorFormat = std::int32_t(frame->GetPixelFormat());
        m_extraAlphaExtractor->SetSettings(Proc::SettingsEffectExtraAlphaExtractor(frame->GetPixelFormat()));
    }
    m_extraAlphaExtractor->Process(extended);
}

// One full pass. SetSettings must come first, because everything after it trusts whatever is left
// in the cache. The effect has to carry SettingsEffectMaskBlender, otherwise the cast throws.
template <class TBrush, class TSettings>
void PhotoCorePainterEffectsPackageWithBrush<TBrush, TSettings>::ApplyImpl(FramePtr& frame, EffectPtr effect) const
{
    const auto& s = dynamic_cast<const SettingsEffectMaskBlender&>(effect->GetEffectSettings());
    SetSettings(s);
    frame = frame->Copy(Proc::IDataVideo::COPY_DEEP);
    const SettingsEffectMaskBlender& cached = Cache().cachedSettings;
    // Bit 1 shrinks the foreground run and bit 2 the background run, so a value of 2 processes
    // only the background at reduced size. SetResizer also configures the scalers, and its false
    // result turns both bits off.
    const std::int32_t flags = cached.optimization != 0 && SetResizer(frame) ? cached.optimization : 0;
    SetColorspaceConverter(frame);

    auto& results = Cache().cachedResults;
    FramePtr& background = results[CacheEffectsPackageWithBrush::BACKGROUND];
    if (!background)
        background = RunList(frame, cached.backgroundEffects, (flags & 2) != 0);
    FramePtr& foreground = results[CacheEffectsPackageWithBrush::FOREGROUND];
    if (!foreground)
        foreground = RunList(frame, cached.foregroundEffects, (flags & 1) != 0);

    // Blending writes into these frames, so it works on copies; otherwise the cached layers would
    // be spoiled for the next pass.
    FramePtr x = background->Copy(Proc::IDataVideo::COPY_DEEP);
    frame = foreground->Copy(Proc::IDataVideo::COPY_DEEP);
    // x is the layer laid over frame through the mask. With a computed shape that is the
    // background over the foreground; with a brush mask the roles turn round, so painting reveals
    // the foreground effects.
    if (cached.useExternalMask)
        std::swap(x, frame);

    // The blender lays a layer by its alpha channel: a picture without one is blended as BGRA and
    // brought back to its format.
    const PixFmt format = frame->GetPixelFormat();
    const bool opaque = !PixFmtDescription::Find(format).HasAlpha();
    if (opaque)
    {
        m_toBgra->Process(x);
        m_toBgra->Process(frame);
    }
    // Comes after the BGRA step, since the masks are built from the geometry and format of the
    // frames that are actually blended.
    CreateAlpha(x, m_alphaSnapshot);
    CreateAlphaExt(frame);
    const FramePtr& alpha = results[CacheEffectsPackageWithBrush::ALPHA];
    const FramePtr& extended = results[CacheEffectsPackageWithBrush::EXTENDED_ALPHA];
    // The mask must be in x before the blend, which takes its weights per pixel from there. Both
    // masks also travel along as extra planes.
    m_alphaInserter->Process(x, alpha);
    x->SetExtraPlane(0, static_cast<const Proc::IDataVideo&>(*alpha).GetPlane(0), alpha);
    x->SetExtraPlane(1, static_cast<const Proc::IDataVideo&>(*extended).GetPlane(0), extended);
    m_imageBlender->Process(frame, x);
    if (opaque)
    {
        Proc::SettingsColorspaceConverter back({format}, true);
        back.SetPadColor(0, 0, 0);
        m_fromBgra->SetSettings(back);
        m_fromBgra->Process(frame);
    }
}

// Renders into source again instead of reusing a preview, then adds the step.
template <class TBrush, class TSettings>
void PhotoCorePainterEffectsPackageWithBrush<TBrush, TSettings>::ApplyOnSave(FramePtr& source,
                                                                            const SettingsCore& core) const
{
    for (const EffectPtr& effect : CopyEffects())
        ApplyImpl(source, effect);
    if (m_alphaHelper)
        m_alphaHelper->RestoreAlpha(source);
    // Read after the loop, because ApplyImpl is what brings cachedSettings up to date with the
    // effects.
    if (Cache().cachedSettings.useExternalMask)
    {
        const MaskInfo info(this->m_paintedRect,
                            MaskInfo::MaskInfoEx(m_brushSettings, this->CreateDefaultBlenderSettings()));
        // The live brush mask is stored with its painted bounds and brush settings, so the step
        // keeps the mask along with the picture.
        m_undo->Add(core, source, this->m_alpha, info);
        return;
    }
    const MaskInfo info({0, 0, 0, 0}, MaskInfo::MaskInfoEx(Blender::IBlender::Initializer(
                                          Blender::IBlender::Initializer::MASK_TYPE_PALETTE, Proc::Color::Black(0))));
    m_undo->Add(core, source, nullptr, info);
}

template <class TBrush, class TSettings>
SettingsCore PhotoCorePainterEffectsPackageWithBrush<TBrush, TSettings>::PrepareSettingsForSave() const
{
    SettingsCore core = PhotoCorePainterEffectsPackageBase::PrepareSettingsForSave();
    // Without an active tool the value from the base stays untouched.
    if (m_brushSettings->GetCurrentToolID() != IToolsId::NONE)
        core.effects.package.SetCurrentTool(m_brushSettings->GetCurrentToolID());
    return core;
}

// The member definitions live in this source file, so only the brush and settings pairs
// instantiated here can be linked. A new brush needs its own line.
template class PhotoCorePainterEffectsPackageWithBrush<PhotoCorePainterSelBrushNoneIndexed,
                                                       SettingsPainterOneInputEffectBrush>;
template class PhotoCorePainterEffectsPackageWithBrush<PhotoCorePainterSelEraserNonIndexed,
                                                       SettingsPainterOneInputEffectEraser>;
}
