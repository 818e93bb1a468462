// The pictures the engine hands out: the current picture with the overlay of the current mask,
// the full-resolution scene, cut-outs through a mask and small previews. Every picture but a
// named step's leaves through the output conversion.

#include "PhotoCoreImpl.h"
#include "TransparentPixels.h"

#include <Korvel/PhotoCore/EffectApplier.h>
#include <Korvel/PhotoCore/PhotoCoreException.h>

#include <Korvel/PixFmtDescription.h>
#include <Korvel/Proc/SettingsColorspaceConverter.h>
#include <Korvel/Proc/SettingsEffectAlphaExtractor.h>
#include <Korvel/Proc/SettingsEffectAlphaInserter.h>
#include <Korvel/Proc/SettingsEffectCrop.h>
#include <Korvel/Proc/SettingsEffectImageBlender.h>
#include <Korvel/Proc/SettingsEffectPad.h>
#include <Korvel/Proc/SettingsResizer.h>

#include <boost/exception/diagnostic_information.hpp>
#include <glog/logging.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace Korvel::PhotoCore
{
namespace
{
using FramePtr = IPhotoCoreDrawer::FramePtr;

bool HasAlpha(const Proc::IDataVideo& frame)
{
    return PixFmtDescription::Find(frame.GetPixelFormat()).HasAlpha();
}

Proc::SettingsColorspaceConverter ConverterTo(PixFmt format)
{
    Proc::SettingsColorspaceConverter converter({format}, true);
    converter.SetPadColor(0, 0, 0);
    return converter;
}

// Whether a GRAY8 frame has a 0 byte.
bool AnyZero(const Proc::IDataVideo& grey)
{
    const auto plane = grey.GetPlane(0);
    const std::size_t width = grey.GetFrameInfo().width;
    for (std::uint32_t y = 0; y < plane.GetRowCount(); ++y)
        if (std::memchr(plane.GetRow(y), 0, width))
            return true;
    return false;
}

// The frame's alpha plane as a GRAY8 frame of its own.
FramePtr ExtractAlpha(const FramePtr& frame, Core::PerformanceTimer* timer)
{
    FramePtr alpha = frame;
    CoreUtil::ApplyEffect(Proc::SettingsEffectAlphaExtractor(), alpha, timer);
    if (!alpha)
        BOOST_THROW_EXCEPTION(AddStack(PhotoCoreException("The frame has no alpha plane")));
    return alpha;
}

// Narrows the frame to the requested size about its centre.
void CropToCentre(FramePtr& frame, const Conf::FrameInfo& size, Core::PerformanceTimer* timer)
{
    const Conf::FrameInfo info = frame->GetFrameInfo();
    // A dimension already within the requested size keeps its full extent with offset 0. An odd
    // surplus loses its extra pixel on the right or bottom: narrowing 101 to 50 gives x = 25,
    // which cuts 25 columns on the left and 26 on the right.
    const std::uint32_t x = info.width > size.width ? (info.width - size.width) / 2 : 0;
    const std::uint32_t y = info.height > size.height ? (info.height - size.height) / 2 : 0;
    CoreUtil::ApplyEffect(Proc::SettingsEffectCrop(x, y, std::min(info.width, size.width),
                                                   std::min(info.height, size.height)),
                          frame, timer);
}

// Raised both when the drawable gives no frame and when the picture needed beneath the scene is
// not available, so the two cases carry the same error code.
[[noreturn]] void ThrowNoScene()
{
    boost::throw_exception(AddStack(PhotoCoreException("The scene cannot be rendered")
                                    << TagPhotoCoreErrorCode(PhotoCoreError::FullFrame)
                                    << TagLevelID(MessageLevelID::Default)),
                           BOOST_CURRENT_LOCATION);
}
}

// Plain pictures.

Conf::FrameInfo PhotoCoreImpl::GetVideoInfo(Index index) const
{
    const Conf::FrameInfo stored = m_undo->GetVideoInfo(index);
    // One non-zero field is enough for the stored description to count as known. Only when all
    // four are zero is the picture itself fetched and asked, and without a picture the result is
    // all zeros.
    if (stored.width != 0 || stored.height != 0 || stored.aspectX != 0 || stored.aspectY != 0)
        return stored;
    const FramePtr frame = m_undo->GetVideo(index);
    return frame ? frame->GetFrameInfo() : Conf::FrameInfo{0, 0, 0, 0};
}

IPhotoCoreDrawer::FramePtr PhotoCoreImpl::GetVideoOriginal()
{
    return m_frameOut.Process(m_undo->GetVideo(0));
}

IPhotoCoreDrawer::FramePtr PhotoCoreImpl::GetVideo()
{
    return m_frameOut.Process(GetVideoImpl(true));
}

IPhotoCoreDrawer::FramePtr PhotoCoreImpl::GetVideoPure()
{
    return m_frameOut.Process(GetVideoImpl(false));
}

IPhotoCoreDrawer::FramePtr PhotoCoreImpl::GetVideoPackage(const std::string& packageName)
{
    const Index index = m_undo->GetPackageIndex(packageName);
    // NO_INDEX has to be caught here: passed on to GetVideo it would select the current picture
    // instead of reporting that no such step exists.
    return index == NO_INDEX ? nullptr : m_undo->GetVideo(index);
}

IPhotoCoreDrawer::FramePtr PhotoCoreImpl::GetVideoRenderable()
{
    // A background set on the current step is blended in; otherwise the picture goes out without
    // the mask overlay, just as GetVideoPure returns it.
    if (m_undo->GetSettings(NO_INDEX).background)
        return m_frameOut.Process(BlendBackground());
    return m_frameOut.Process(GetVideoImpl(false));
}

bool PhotoCoreImpl::IsVideoRenderable() const
{
    return !m_undo->GetMask(NO_INDEX) && !m_undo->GetSettings(NO_INDEX).background;
}

void PhotoCoreImpl::SetDrawable(IDrawable* drawable)
{
    // Null detaches the scene: GetVideoFullTry then has nothing to render and ends in
    // ThrowNoScene.
    m_drawable = drawable;
}

void PhotoCoreImpl::SetOutputColorSpace(const Proc::Settings& settings)
{
    m_frameOut.SetSettings(settings);
}

// Picks the picture in order of precedence: the active painter's, then the bare current one, then
// the current one blended with its mask. Callers apply the output conversion themselves. The lock
// covers the blender and the initializer it was built from, which must change together.
IPhotoCoreDrawer::FramePtr PhotoCoreImpl::GetVideoImpl(bool overlay)
{
    std::lock_guard<std::recursive_mutex> lock(m_videoMutex);
    // After a recorded fatal error each call returns null at once, so the same failure is not
    // reported again from here.
    if (m_fatal.IsSet())
        return nullptr;
    try
    {
        // A painter that has no frame yet returns null, and the stored picture is used instead. A
        // painted frame is returned whatever the value of `overlay`.
        ++m_statisticCount[1];
        // While a stroke is painted its painter shows the picture as it will be.
        if (m_painter)
            if (FramePtr painted = m_painter->GetVideo())
                return painted;
        const FramePtr current = m_undo->GetVideo(NO_INDEX);
        if (!overlay)
            return current;
        const FramePtr mask = m_undo->GetMask(NO_INDEX);
        if (!mask)
            return current;
        const MaskInfo& info = m_undo->GetMaskInfo(NO_INDEX);
        const auto& painter = info.extension.painterSettings;
        // A mask is shown only while the tool that made it is the current one.
        if (!painter || painter->GetCurrentToolID() == IToolsId::NONE ||
            painter->GetCurrentToolID() != GetCurrentToolID())
            return current;
        // The blender is kept between calls and rebuilt only when the mask's initializer differs
        // from the one it was made with. The initializer is recorded after creation succeeds, so a
        // throwing factory does not leave the old blender filed under the new initializer.
        if (info.extension.initializer != m_blenderInitializer)
        {
            m_blender = m_blendersFactory->CreateBlender(info.extension.initializer);
            m_blenderInitializer = info.extension.initializer;
        }
        return m_blender->Process(current, mask, info.bounds, nullptr, 0, 0);
    }
    catch (...)
    {
        // No exception leaves this method: the failure is stored first, then logged and reported,
        // and the caller sees null.
        const boost::exception_ptr failure = boost::current_exception();
        m_fatal.Set(failure);
        LOG(ERROR) << "FATAL ERROR: cannot get video";
        m_reporter.Report(ThrowEventLabels::FATAL_ERROR, failure, GetProgramErrorParams());
        return nullptr;
    }
}

// The full scene.

IPhotoCoreDrawer::FramePtr PhotoCoreImpl::GetVideoFull(const Proc::CropInfo& region)
{
    return m_frameOut.Process(GetVideoFullImpl(region));
}

IPhotoCoreDrawer::FramePtr PhotoCoreImpl::GetVideoFullImpl(const Proc::CropInfo& region)
{
    FramePtr scene;
    // The frame comes out through the captured variable, which stays null if GetVideoFullTry
    // throws.
    m_reporter.RunSceneRendering([&] { scene = GetVideoFullTry(region); });
    return scene;
}

// Renders the scene and puts the picture's colours under its fully transparent pixels. `region`
// holds the amounts cut from the four edges, not coordinates: left 10 and right 20 on a picture
// 100 wide leave 70 columns.
IPhotoCoreDrawer::FramePtr PhotoCoreImpl::GetVideoFullTry(const Proc::CropInfo& region)
{
    const FramePtr rendered = m_drawable ? m_drawable->Render(region) : nullptr;
    if (!rendered)
        ThrowNoScene();
    // The cheap exits come first: a frame without alpha or without transparent pixels is returned
    // as rendered, with no copy made.
    if (!HasAlpha(*rendered) || HasTransparentPixel(*rendered) == false)
        return rendered;

    const FramePtr alpha = ExtractAlpha(rendered, &m_timer);
    // Pixels that are only partly transparent do not call for a fill; at least one alpha of 0 is
    // needed to go on.
    if (!AnyZero(*alpha))
        return rendered;
    // Where the scene is fully transparent the picture shows through.
    FramePtr fill = alpha->Copy(Proc::IDataVideo::COPY_DEEP);
    {
        auto plane = fill->GetPlane(0);
        const std::uint32_t width = fill->GetFrameInfo().width;
        for (std::uint32_t y = 0; y < plane.GetRowCount(); ++y)
        {
            std::uint8_t* row = plane.GetRow(y);
            for (std::uint32_t x = 0; x < width; ++x)
                row[x] = row[x] == 0 ? 255 : 0;
        }
    }

    // The application's frame stays as it rendered it.
    FramePtr scene = rendered->Copy(Proc::IDataVideo::COPY_DEEP);
    const FramePtr pure = GetVideoPure();
    if (!pure)
        ThrowNoScene();
    // The crop below is applied to this separate handle, not to the frame that GetVideoPure
    // returned.
    FramePtr picture = pure->Copy(Proc::IDataVideo::COPY_SHARED);
    const Conf::FrameInfo whole = picture->GetFrameInfo();
    // The sums are made in 64 bits so that large edges cannot wrap round and pass the test. If the
    // edges would leave no column or no row, the picture stays uncropped.
    if (std::uint64_t(region.left) + region.right < whole.width &&
        std::uint64_t(region.top) + region.bottom < whole.height)
        picture->Crop(region.left, region.top, whole.width - region.left - region.right,
                      whole.height - region.top - region.bottom);
    // The shared pixels are replaced by a copy of their own before the conversion and the alpha
    // insertion change them. The conversion brings the picture to the scene's pixel format for the
    // blend.
    picture = picture->Copy(Proc::IDataVideo::COPY_DEEP);
    CoreUtil::ApplyEffect(ConverterTo(scene->GetPixelFormat()), picture, &m_timer);

    // With the inverted alpha inserted, the per-pixel blend takes the picture where the scene was
    // fully transparent and leaves the scene alone elsewhere.
    CoreUtil::ApplyEffect(Proc::SettingsEffectAlphaInserter(), picture, fill, &m_timer);
    CoreUtil::ApplyEffect(
        Proc::SettingsEffectImageBlender(0, 0, 255, Proc::SettingsEffectImageBlender::BLEND_ALPHA_PER_PIXEL), scene,
        picture, &m_timer);
    // The scene's own alpha goes back in last, after the blend. Filled pixels thus carry the
    // picture's colour but still have alpha 0.
    CoreUtil::ApplyEffect(Proc::SettingsEffectAlphaInserter(), scene, alpha, &m_timer);
    return scene;
}

// Cut-outs through a mask.

IPhotoCoreDrawer::FramePtr PhotoCoreImpl::GetVideoMasked(const MaskedVideoSettings& settings)
{
    const Proc::CropInfo& given = settings.rect;
    // A rectangle of four zeros means none was given, and the bounds of the current mask stand in
    // for it.
    const bool noRect = given.left == 0 && given.right == 0 && given.top == 0 && given.bottom == 0;
    const Proc::CropInfo rect = noRect ? m_undo->GetMaskInfo(NO_INDEX).bounds : given;

    FramePtr mask;
    if (settings.mask)
    {
        // A mask passed in is used whole: the rectangle is not applied to it, so it must already
        // have the size of the frame it is paired with.
        mask = settings.mask->Copy(Proc::IDataVideo::COPY_FOR_READING);
    }
    else
    {
        const FramePtr current = m_undo->GetMask(NO_INDEX);
        // Without a mask of its own the request needs both a current mask and a rectangle with
        // some area; otherwise there is nothing to cut out.
        if (!current || rect.IsEmpty())
            return nullptr;
        mask = current->Copy(Proc::IDataVideo::COPY_FOR_READING);
        mask->Crop(rect.left, rect.top, rect.GetWidth(), rect.GetHeight());
    }

    FramePtr frame;
    if (settings.frame)
    {
        frame = settings.frame->Copy(Proc::IDataVideo::COPY_FOR_READING);
    }
    else
    {
        const Conf::FrameInfo info = GetVideoInfo(NO_INDEX);
        // The rectangle's coordinates are turned into the edge amounts that GetVideoFull expects.
        // In a picture 100 wide, left 20 and right 70 become edges of 20 and 30, leaving 50
        // columns. A right or bottom beyond the picture gives 0 instead of wrapping.
        frame = GetVideoFull(Proc::CropInfo{rect.left, info.width > rect.right ? info.width - rect.right : 0, rect.top,
                                            info.height > rect.bottom ? info.height - rect.bottom : 0});
        if (!frame)
            return nullptr;
    }
    const Conf::FrameInfo maskInfo = mask->GetFrameInfo();
    const Conf::FrameInfo frameInfo = frame->GetFrameInfo();
    // The loops below walk both planes with the mask's dimensions, so unequal sizes would read or
    // write outside the smaller one.
    if (maskInfo.width != frameInfo.width || maskInfo.height != frameInfo.height)
    {
        LOG(WARNING) << "The mask (" << maskInfo.width << "x" << maskInfo.height << ") does not cover the picture ("
                     << frameInfo.width << "x" << frameInfo.height << ")";
        return nullptr;
    }

    // With no values listed, each non-zero mask byte selects and 0 does not. With a list, only its
    // entries select, and 0 may be one of them.
    std::array<bool, 256> selects{};
    for (int value = 1; value < 256; ++value)
        selects[std::size_t(value)] = settings.maskValues.empty();
    for (const std::uint8_t value : settings.maskValues)
        selects[value] = true;

    const bool frameHasAlpha = HasAlpha(*frame);
    // A frame with alpha keeps its own values where selected, so soft edges survive. For one
    // without, the mask's copy serves merely as a buffer of the right size, and each byte is
    // overwritten with 255 or 0.
    FramePtr alpha = frameHasAlpha ? ExtractAlpha(frame, &m_timer) : mask->Copy(Proc::IDataVideo::COPY_DEEP);
    Proc::CropInfo box = Proc::CropInfo::Empty();
    bool partial = false;
    {
        const auto maskPlane = static_cast<const Proc::IDataVideo&>(*mask).GetPlane(0);
        auto alphaPlane = alpha->GetPlane(0);
        for (std::uint32_t y = 0; y < maskInfo.height; ++y)
        {
            const std::uint8_t* values = maskPlane.GetRow(y);
            std::uint8_t* out = alphaPlane.GetRow(y);
            for (std::uint32_t x = 0; x < maskInfo.width; ++x)
            {
                if (selects[values[x]])
                {
                    // The box grows to hold each selected pixel, with right and bottom exclusive.
                    // Selected pixels at (3, 2) and (6, 4) give left 3, right 7, top 2 and bottom
                    // 5, a cut-out of 4 by 3.
                    box.Apart(x, y);
                    if (!frameHasAlpha)
                        out[x] = 255;
                }
                else
                {
                    out[x] = 0;
                }
            }
        }
        if (box.IsEmpty())
            return nullptr;
        // Only alpha inside the box counts, since the rest is cropped away. The search ends after
        // the first row with a value other than 255.
        for (std::uint32_t y = box.top; y < box.bottom && !partial; ++y)
        {
            const std::uint8_t* row = alphaPlane.GetRow(y);
            partial = std::any_of(row + box.left, row + box.right, [](std::uint8_t a) { return a != 255; });
        }
    }

    // The cut-out owns its pixels: its alpha is written into it, never into the source picture.
    frame->Crop(box.left, box.top, box.GetWidth(), box.GetHeight());
    frame = frame->Copy(Proc::IDataVideo::COPY_DEEP);
    alpha->Crop(box.left, box.top, box.GetWidth(), box.GetHeight());
    // A partial selection needs somewhere to store transparency, so a format without alpha is
    // converted to BGRA before the insertion below.
    if (!frameHasAlpha && partial)
        CoreUtil::ApplyEffect(ConverterTo(PIX_FMT_BGRA), frame, &m_timer);
    // A picture without alpha stays as it is when everything in the box is selected.
    if (HasAlpha(*frame))
        CoreUtil::ApplyEffect(Proc::SettingsEffectAlphaInserter(), frame, alpha, &m_timer);
    return m_frameOut.Process(frame);
}

// Previews.

IPhotoCoreDrawer::FramePtr PhotoCoreImpl::GetVideoPreview(const boost::intrusive_ptr<const Proc::IDataVideo>& frame,
                                                          const Conf::FrameInfo& size) const
{
    FramePtr preview = m_previewCache.GetPreview(frame, size);
    CropToCentre(preview, size, &m_timer);
    return m_frameOut.Process(preview);
}

IPhotoCoreDrawer::FramePtr PhotoCoreImpl::GetVideoEffectPreview(const EffectsSettings& effects,
                                                                const Conf::FrameInfo& size,
                                                                const PreviewPolicy& policy, unsigned index)
{
    FramePtr preview = m_previewCache.GetPreview(size, index);
    // Crop mode 1 trims before the effects run, so they see only the visible part; mode 2 trims
    // their result.
    if (policy.cropMode == 1)
        CropToCentre(preview, size, &m_timer);

    IDataVideoList frames{preview};
    SettingsCore core;
    core.effects = effects;
    try
    {
        ApplyEffect(frames, core, APPLY_EFFECT_MODE_DEFAULT);
    }
    catch (const Korvel::Exception& e)
    {
        // A failed effect does not cost the caller the preview: work goes on with the list's first
        // frame. Exceptions of other types still pass through.
        LOG(ERROR) << "Error while generating image preview!" << e.what() << boost::diagnostic_information(e);
    }

    FramePtr result = frames.front();
    if (policy.cropMode == 2)
        CropToCentre(result, size, &m_timer);
    if (policy.resizeMode == 1)
    {
        // A background that is not opaque needs an alpha channel to be padded in, so the picture
        // is converted before it is resized.
        if (policy.background.alpha() != 255)
            CoreUtil::ApplyEffect(ConverterTo(PIX_FMT_RGBA), result, &m_timer);
        CoreUtil::ApplyEffect(Proc::SettingsResizer(Proc::SettingsResizer::FRAME_SIZE_CUSTOM,
                                                    Proc::SettingsResizer::MODE_UP_TO, size.width, size.height,
                                                    size.aspectX, size.aspectY),
                              result, &m_timer);
        // The resizer fits the picture into the size; the rest of the size is the background.
        const Conf::FrameInfo fitted = result->GetFrameInfo();
        const std::uint32_t spareWidth = size.width > fitted.width ? size.width - fitted.width : 0;
        const std::uint32_t spareHeight = size.height > fitted.height ? size.height - fitted.height : 0;
        // The odd pixel of the spare space goes to the right or bottom: a picture 95 wide in a
        // size of 100 gets 2 columns on the left and 3 on the right.
        CoreUtil::ApplyEffect(Proc::SettingsEffectPad(Proc::CropInfo{spareWidth / 2, spareWidth - spareWidth / 2,
                                                                     spareHeight / 2, spareHeight - spareHeight / 2},
                                                      policy.background),
                              result, &m_timer);
    }
    return m_frameOut.Process(result);
}
}
