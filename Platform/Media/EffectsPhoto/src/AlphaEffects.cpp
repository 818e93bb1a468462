/*
 * Provides three frame effects: taking the alpha channel out of a packed 32-bit frame, writing one
 * into it, and laying one frame over another. Process checks the input, picks the routine for the
 * frame's byte order and hands it plane pointers and strides. The extractor puts a new frame into
 * the caller's pointer, while the inserter and the blender write into the first input's own
 * pixels. The Create functions at the end hand out the effects.
 */
#include "AlphaEffects.h"
#include "SimpleEffect.h"

#include <Blend/Blend.h>
#include <Korvel/Core/Statistics.h>
#include <Korvel/Exception.h>
#include <Korvel/PixFmt.h>
#include <Korvel/Proc/EffectException.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/ImplPhotoNames.h>
#include <Korvel/Proc/SettingsEffectAlphaExtractor.h>
#include <Korvel/Proc/SettingsEffectAlphaInserter.h>
#include <Korvel/Proc/SettingsEffectImageBlender.h>

#include <boost/throw_exception.hpp>

#include <algorithm>
#include <cstdint>

namespace Korvel::Proc::Photo
{
namespace
{
// Byte of the alpha channel in a packed 32-bit pixel; -1 for formats without one.
int AlphaByte(PixFmt format)
{
    // Formats 120 to 123 also have four bytes per pixel, but their extra byte is padding, so they
    // end in the default branch with -1.
    switch (static_cast<int>(format))
    {
    case 25: // ARGB
    case 27: // ABGR
        return 0;
    case 26: // RGBA
    case 28: // BGRA
        return 3;
    default:
        return -1;
    }
}

// Input without alpha is not an error here: a null frame and a frame of another format both leave
// Process as a null pointer and are not counted. The other two effects refuse a null input
// instead.
class AlphaExtractor final : public SimpleEffect<IOneInputEffectVideo, SettingsEffectAlphaExtractor>
{
public:
    using SimpleEffect::SimpleEffect;

    void Process(boost::intrusive_ptr<IDataVideo>& frame) override
    {
        const int alphaByte = frame ? AlphaByte(frame->GetPixelFormat()) : -1;
        if (alphaByte < 0)
        {
            frame.reset();
            return;
        }
        const Conf::FrameInfo info = frame->GetFrameInfo();
        // The new frame takes the source's frame info, so one width and one height fit both planes
        // in the extraction below.
        boost::intrusive_ptr<IDataVideo> alpha = m_frames->CreateDataVideo(PixFmt(8), info);
        const auto source = static_cast<IDataVideo const&>(*frame).GetPlane(0);
        const auto target = alpha->GetPlane(0);
        (alphaByte == 0 ? ExtractAlpha_ARGB : ExtractAlpha_RGBA)(target.GetData(), target.GetStride(), source.GetData(),
                                                                 source.GetStride(), info.width, info.height);
        // The times are copied before the pointer is replaced, because the source can no longer be
        // reached through frame afterwards.
        alpha->SetTimeStamp(frame->GetTimeStamp());
        alpha->SetDuration(frame->GetDuration());
        frame = alpha;
        ++m_processed;
    }
};

class AlphaInserter final : public SimpleEffect<ITwoInputEffectVideo, SettingsEffectAlphaInserter>
{
public:
    using SimpleEffect::SimpleEffect;

    void Process(boost::intrusive_ptr<IDataVideo>& frame, boost::intrusive_ptr<IDataVideo const> const& mask) override
    {
        if (!frame || !mask)
            RefuseInput("The alpha inserter needs two frames");
        const int alphaByte = AlphaByte(frame->GetPixelFormat());
        if (alphaByte < 0)
            RefuseInput("Pixel format is not supported!");
        // The two sizes may differ, and only the common top left part is written. A 100x80 frame
        // with a 60x90 mask gets new alpha in 60x80 pixels; the rest keeps its old alpha.
        const Conf::FrameInfo info = frame->GetFrameInfo(), maskInfo = mask->GetFrameInfo();
        const auto target = frame->GetPlane(0);
        const auto source = mask->GetPlane(0);
        (alphaByte == 0 ? InsertAlpha_ARGB : InsertAlpha_RGBA)(target.GetData(), target.GetStride(), source.GetData(),
                                                               source.GetStride(), std::min(info.width, maskInfo.width),
                                                               std::min(info.height, maskInfo.height));
        ++m_processed;
    }
};

class ImageBlender final : public SimpleEffect<ITwoInputEffectVideo, SettingsEffectImageBlender>
{
public:
    using SimpleEffect::SimpleEffect;

    void Process(boost::intrusive_ptr<IDataVideo>& frame, boost::intrusive_ptr<IDataVideo const> const& layer) override
    {
        if (!frame || !layer)
            RefuseInput("The image blender needs two frames");
        const PixFmt format = frame->GetPixelFormat();
        // One pixel size and one byte order are used for both planes from here on, so the formats
        // must be equal.
        if (layer->GetPixelFormat() != format)
            RefuseInput("The image blender needs frames of one pixel format");
        const int bytes = BytesPerPixel(format);
        if (bytes == 0)
            RefuseInput("Pixel format is not supported!");

        // Signed 64-bit values let -x and info.width - dx be computed without wrapping; results
        // below zero are then raised to 0.
        const std::int64_t x = m_settings.GetPositionX(), y = m_settings.GetPositionY();
        // A positive position moves the start in the frame, a negative one the start in the layer.
        // x = 20 gives dx = 20 and sx = 0; x = -10 gives dx = 0 and sx = 10.
        const std::int64_t dx = std::max<std::int64_t>(x, 0), dy = std::max<std::int64_t>(y, 0);
        const std::int64_t sx = std::max<std::int64_t>(-x, 0), sy = std::max<std::int64_t>(-y, 0);
        const Conf::FrameInfo info = frame->GetFrameInfo(), layerInfo = layer->GetFrameInfo();
        // The overlap is the smaller of what remains on either side. With a frame 100 wide and a
        // layer 50 wide, x = 80 gives min(20, 50) = 20, x = -10 gives min(100, 40) = 40, and x =
        // 120 gives 0.
        const std::int64_t width = std::min(std::max<std::int64_t>(info.width - dx, 0),
                                            std::max<std::int64_t>(layerInfo.width - sx, 0));
        const std::int64_t height = std::min(std::max<std::int64_t>(info.height - dy, 0),
                                             std::max<std::int64_t>(layerInfo.height - sy, 0));
        // Counted before the overlap is tested, so a layer wholly outside the frame still counts
        // as processed.
        ++m_processed;
        // Must come before the rows are fetched: without an overlap, dy or sy may lie past the
        // last row.
        if (width == 0 || height == 0)
            return;

        const auto target = frame->GetPlane(0);
        const auto source = layer->GetPlane(0);
        // The casts lose nothing, since a non-empty overlap means dy and sy are inside their
        // frames. The column offset is in bytes, hence the factor.
        unsigned char* dst = target.GetRow(static_cast<std::uint32_t>(dy)) + dx * bytes;
        unsigned char const* src = source.GetRow(static_cast<std::uint32_t>(sy)) + sx * bytes;
        const auto w = static_cast<unsigned int>(width), h = static_cast<unsigned int>(height);
        const auto opacity = static_cast<unsigned int>(std::clamp(m_settings.GetAlpha(), 0, 255));
        const int stride = target.GetStride(), layerStride = source.GetStride();
        // GRAY8 and the 24-bit formats have no alpha or pad byte, so every byte is blended alike
        // and the width is given in bytes: 20 pixels of RGB24 make 60.
        if (bytes != 4)
        {
            BlendPlane(dst, stride, src, layerStride, w * static_cast<unsigned int>(bytes), h, opacity);
            return;
        }
        const int alphaByte = AlphaByte(format);
        // Per-pixel blending needs both the mode and a real alpha byte. A padded format such as
        // 120 takes the other branch even in that mode, and there only the settings' alpha counts.
        if (m_settings.GetBlendAlphaMode() == SettingsEffectImageBlender::BLEND_ALPHA_PER_PIXEL && alphaByte >= 0)
            (alphaByte == 0 ? BlendARGB32 : BlendRGBA32)(dst, stride, src, layerStride, w, h, opacity);
        else
            (PadOrAlphaFirst(format) ? Blend0RGB32 : BlendRGB032)(dst, stride, src, layerStride, nullptr, 0, w, h, opacity);
    }

private:
    // A result of 0 marks a format the blender does not take; Process tests it before using it as
    // a factor.
    static int BytesPerPixel(PixFmt format)
    {
        switch (static_cast<int>(format))
        {
        case 8:
            return 1;
        case 2:
        case 3:
            return 3;
        case 25:
        case 26:
        case 27:
        case 28:
        case 120:
        case 121:
        case 122:
        case 123:
            return 4;
        default:
            return 0;
        }
    }

    // ARGB, ABGR, 0RGB and 0BGR keep their alpha or pad byte first.
    static bool PadOrAlphaFirst(PixFmt format)
    {
        const int value = static_cast<int>(format);
        return value == 25 || value == 27 || value == 120 || value == 122;
    }
};
}

boost::intrusive_ptr<IOneInputEffectVideo> CreateAlphaExtractor(boost::intrusive_ptr<IEffectFactory const> const&,
                                                                 boost::intrusive_ptr<IFactoryDataVideo const> const& frames)
{
    return boost::intrusive_ptr<IOneInputEffectVideo>(new AlphaExtractor(frames));
}

// Builds the same class as CreateAlphaExtractor; only the implementation name passed on differs.
boost::intrusive_ptr<IOneInputEffectVideo> CreateOpenCvAlphaExtractor(boost::intrusive_ptr<IEffectFactory const> const&,
                                                                       boost::intrusive_ptr<IFactoryDataVideo const> const& frames)
{
    return boost::intrusive_ptr<IOneInputEffectVideo>(new AlphaExtractor(frames, ImplPhotoNames::OPENCV));
}

boost::intrusive_ptr<ITwoInputEffectVideo> CreateAlphaInserter(boost::intrusive_ptr<IEffectFactory const> const&,
                                                               boost::intrusive_ptr<IFactoryDataVideo const> const& frames)
{
    return boost::intrusive_ptr<ITwoInputEffectVideo>(new AlphaInserter(frames));
}

boost::intrusive_ptr<ITwoInputEffectVideo> CreateImageBlender(boost::intrusive_ptr<IEffectFactory const> const&,
                                                              boost::intrusive_ptr<IFactoryDataVideo const> const& frames)
{
    return boost::intrusive_ptr<ITwoInputEffectVideo>(new ImageBlender(frames));
}
}
