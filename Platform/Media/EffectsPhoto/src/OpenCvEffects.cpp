/*
 * Implements morphology, blur, a median-based colour adjustment, grab-cut and flood fill on packed
 * 8-bit frames. LayoutOf translates a pixel format into byte positions, and View lays a cv::Mat
 * over the frame's memory, so OpenCV can work on it without a copy. Morphology and blur change the
 * frame in place; the equaliser and the grab-cut put a new frame into the caller's pointer, and
 * flood fill does one or the other depending on its settings. The Create functions at the end
 * choose the class and its implementation name.
 */
#include "OpenCvEffects.h"
#include "RegionFill.h"
#include "SimpleEffect.h"

#include <Korvel/Proc/ImplPhotoNames.h>
#include <Korvel/Proc/SettingsEffectBlur.h>
#include <Korvel/Proc/SettingsEffectFloodFill.h>
#include <Korvel/Proc/SettingsEffectGrabCut.h>
#include <Korvel/Proc/SettingsEffectMidEqualizer.h>
#include <Korvel/Proc/SettingsEffectMorphology.h>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cstdint>

namespace Korvel::Proc::Photo
{
namespace
{
// Byte positions of red, green and blue in a pixel, and its size; size 0 for unknown formats.
struct Layout
{
    int bytes = 0;
    // For GRAY8 all three are 0, so code that reads three colours reads the one byte three times.
    int red = 0, green = 0, blue = 0;
};

// Alpha formats and their padded counterparts give the same layout, for instance 25 and 120. Code
// that has to tell them apart asks HasAlpha.
Layout LayoutOf(PixFmt format)
{
    switch (static_cast<int>(format))
    {
    case 8:
        return {1, 0, 0, 0};
    case 2:
        return {3, 0, 1, 2};
    case 3:
        return {3, 2, 1, 0};
    case 25:
    case 120:
        return {4, 1, 2, 3};
    case 26:
    case 121:
        return {4, 0, 1, 2};
    case 27:
    case 122:
        return {4, 3, 2, 1};
    case 28:
    case 123:
        return {4, 2, 1, 0};
    default:
        return {};
    }
}

// A cv::Mat over plane 0 of the frame, without copying.
cv::Mat View(IDataVideo& frame, int bytes)
{
    const auto plane = frame.GetPlane(0);
    const Conf::FrameInfo info = frame.GetFrameInfo();
    // The Mat's step is unsigned and cannot express rows that run backwards in memory.
    if (plane.GetStride() < 0)
        RefuseInput("Bottom-up frames are not supported!");
    return cv::Mat(static_cast<int>(info.height), static_cast<int>(info.width), CV_8UC(bytes), plane.GetData(),
                   static_cast<std::size_t>(plane.GetStride()));
}

// cv::Mat has no read-only form, so the const is cast away. Callers must only read through the
// result.
cv::Mat ReadView(IDataVideo const& frame, int bytes)
{
    return View(const_cast<IDataVideo&>(frame), bytes);
}

int BytesOrRefuse(IDataVideo const& frame)
{
    const int bytes = LayoutOf(frame.GetPixelFormat()).bytes;
    if (bytes == 0)
        RefuseInput("Pixel format is not supported!");
    return bytes;
}

// Settings that ask for nothing, an unknown operation or a size below 1, leave the frame unchanged
// and uncounted, even when its pixel format is one that would be refused otherwise. The filter
// treats all bytes of a pixel alike, including alpha or padding.
class Morphology final : public SimpleEffect<IOneInputEffectVideo, SettingsEffectMorphology>
{
public:
    using SimpleEffect::SimpleEffect;

    void Process(boost::intrusive_ptr<IDataVideo>& frame) override
    {
        if (!frame)
            RefuseInput("The morphology needs a frame");
        const int size = m_settings.parameter;
        // -1 means no operation; 0 would not do, as it is the value of cv::MORPH_ERODE.
        int operation = -1;
        switch (m_settings.operation)
        {
        case SettingsEffectMorphology::OPERATION_ERODE:
            operation = cv::MORPH_ERODE;
            break;
        case SettingsEffectMorphology::OPERATION_DILATE:
            operation = cv::MORPH_DILATE;
            break;
        case SettingsEffectMorphology::OPERATION_OPEN:
            operation = cv::MORPH_OPEN;
            break;
        case SettingsEffectMorphology::OPERATION_CLOSE:
            operation = cv::MORPH_CLOSE;
            break;
        default:
            break;
        }
        if (operation < 0 || size < 1)
            return;
        cv::Mat view = View(*frame, BytesOrRefuse(*frame));
        // The parameter is a radius: 1 gives a 3x3 element and 2 a 5x5 one. The odd size gives the
        // element a centre pixel.
        const cv::Mat element = cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(2 * size + 1, 2 * size + 1));
        // Source and target are the same Mat. Its size and type already fit the result, so OpenCV
        // writes into the frame's memory and allocates no other target.
        cv::morphologyEx(view, view, operation, element);
        ++m_processed;
    }
};

class Blur final : public SimpleEffect<IOneInputEffectVideo, SettingsEffectBlur>
{
public:
    using SimpleEffect::SimpleEffect;

    void Process(boost::intrusive_ptr<IDataVideo>& frame) override
    {
        if (!frame)
            RefuseInput("The blur needs a frame");
        if (m_settings.algorithm != SettingsEffectBlur::ALGORITHM_GAUSSIAN)
            return;
        // A sigma of 0 or less takes the value of the other: (0, 2) becomes (2, 2) and (3, 0)
        // becomes (3, 3). If neither is positive, the frame is left alone.
        double sx = m_settings.sigmaX, sy = m_settings.sigmaY;
        if (sx <= 0.0)
            sx = sy;
        if (sy <= 0.0)
            sy = sx;
        // Written as a negation so that a NaN in sx also ends here.
        if (!(sx > 0.0))
            return;
        cv::Mat view = View(*frame, BytesOrRefuse(*frame));
        // The empty size lets OpenCV derive the kernel size from the sigmas. At the border the
        // edge pixels are repeated, so no foreign colour bleeds in.
        cv::GaussianBlur(view, view, cv::Size(0, 0), sx, sy, cv::BORDER_REPLICATE);
        ++m_processed;
    }
};

// Moves each colour of the frame towards the reference by the difference of their medians, limited
// by the radius. The two frames may differ in size and format, because only their medians are
// compared.
class MidEqualizer final : public SimpleEffect<ITwoInputEffectVideo, SettingsEffectMidEqualizer>
{
public:
    using SimpleEffect::SimpleEffect;

    void Process(boost::intrusive_ptr<IDataVideo>& frame, boost::intrusive_ptr<IDataVideo const> const& reference) override
    {
        if (!frame || !reference)
            RefuseInput("The mid equaliser needs two frames");
        const Layout target = LayoutOf(frame->GetPixelFormat());
        const Layout source = LayoutOf(reference->GetPixelFormat());
        if (target.bytes == 0 || source.bytes == 0)
            RefuseInput("Pixel format is not supported!");
        const std::array<int, 3> targetMedians = Medians(*frame, target);
        const std::array<int, 3> sourceMedians = Medians(*reference, source);
        // A negative radius becomes 0, since std::clamp needs its lower bound not above the upper
        // one.
        const int radius = std::max(m_settings.radius, 0);
        std::array<std::array<std::uint8_t, 256>, 3> tables{};
        for (int c = 0; c < 3; ++c)
        {
            // With medians 140 in the reference and 100 in the frame, a radius of 25 limits the
            // shift from 40 to 25. The table then maps 100 to 125 and 240 to 255.
            const int shift = std::clamp(sourceMedians[c] - targetMedians[c], -radius, radius);
            for (int v = 0; v < 256; ++v)
                tables[c][v] = static_cast<std::uint8_t>(std::clamp(v + shift, 0, 255));
        }
        // Working on a deep copy leaves the input's pixels unchanged, and bytes not mapped below,
        // such as alpha, carry over from it.
        boost::intrusive_ptr<IDataVideo> result = frame->Copy(IDataVideo::COPY_DEEP);
        const Conf::FrameInfo info = result->GetFrameInfo();
        const auto plane = result->GetPlane(0);
        const int offsets[3] = {target.red, target.green, target.blue};
        // GRAY8 must be mapped once only: its three offsets are all 0, so three rounds would shift
        // the same byte three times.
        const int channels = target.bytes == 1 ? 1 : 3;
        for (std::uint32_t y = 0; y < info.height; ++y)
        {
            std::uint8_t* row = plane.GetRow(y);
            for (std::uint32_t x = 0; x < info.width; ++x)
                for (int c = 0; c < channels; ++c)
                {
                    std::uint8_t& byte = row[x * static_cast<std::uint32_t>(target.bytes) + static_cast<std::uint32_t>(offsets[c])];
                    byte = tables[c][byte];
                }
        }
        frame = result;
        ++m_processed;
    }

private:
    // Builds a histogram for each colour and walks up it until half of the pixels are covered.
    // GRAY8 yields the same median three times.
    static std::array<int, 3> Medians(IDataVideo const& frame, Layout const& layout)
    {
        std::array<std::array<std::uint64_t, 256>, 3> histograms{};
        const Conf::FrameInfo info = frame.GetFrameInfo();
        const auto plane = frame.GetPlane(0);
        const int offsets[3] = {layout.red, layout.green, layout.blue};
        for (std::uint32_t y = 0; y < info.height; ++y)
        {
            const std::uint8_t* row = plane.GetRow(y);
            for (std::uint32_t x = 0; x < info.width; ++x)
                for (int c = 0; c < 3; ++c)
                    ++histograms[c][row[x * static_cast<std::uint32_t>(layout.bytes) + static_cast<std::uint32_t>(offsets[c])]];
        }
        std::array<int, 3> medians{};
        // Rounded up, so an even count gives the lower of the two middle values: 4 pixels give 2,
        // 5 give 3.
        const std::uint64_t half = (static_cast<std::uint64_t>(info.width) * info.height + 1) / 2;
        for (int c = 0; c < 3; ++c)
        {
            std::uint64_t seen = 0;
            int v = 0;
            // The condition does the adding. For the values 10, 10, 20, 30, 30 half is 3; the sum
            // is 2 at 10 and 3 at 20, so the median is 20. An empty frame has half 0 and stops at
            // once with 0.
            for (; v < 255 && (seen += histograms[c][v]) < half; ++v)
            {
            }
            medians[c] = v;
        }
        return medians;
    }
};

// Separates a photo into foreground and background, starting from a label frame of the same size.
// The result is a GRAY8 frame holding just the two label values from the settings, and it takes
// the photo's place in the caller's pointer.
class OpenCvGrabCut final : public SimpleEffect<ITwoInputEffectVideo, SettingsEffectGrabCutSegmentation>
{
public:
    OpenCvGrabCut(boost::intrusive_ptr<IFactoryDataVideo const> frames)
        : SimpleEffect(std::move(frames), ImplPhotoNames::OPENCV)
    {
    }

    // Ignored, because the segmentation is a single OpenCV call that reports no progress.
    void SetProgressController(boost::intrusive_ptr<Core::IProgressController> const&) override {}

    void Process(boost::intrusive_ptr<IDataVideo>& frame, boost::intrusive_ptr<IDataVideo const> const& labels) override
    {
        if (!frame || !labels)
            RefuseInput("The grab-cut needs two frames");
        const Conf::FrameInfo info = frame->GetFrameInfo(), labelInfo = labels->GetFrameInfo();
        if (info.width != labelInfo.width || info.height != labelInfo.height)
            RefuseInput("The label mask must have the photo's size");
        const int bytes = BytesOrRefuse(*frame);
        const cv::Mat photo = ReadView(*frame, bytes);
        cv::Mat bgr;
        // cv::grabCut accepts only 8-bit images with three channels, so other formats are
        // converted first. BGR24 already fits and is used without a copy.
        switch (static_cast<int>(frame->GetPixelFormat()))
        {
        case 8:
            cv::cvtColor(photo, bgr, cv::COLOR_GRAY2BGR);
            break;
        case 2:
            cv::cvtColor(photo, bgr, cv::COLOR_RGB2BGR);
            break;
        case 3:
            bgr = photo;
            break;
        default:
        {
            const Layout layout = LayoutOf(frame->GetPixelFormat());
            bgr.create(photo.rows, photo.cols, CV_8UC3);
            // Pairs of source and target channel. For ARGB they are 3 to 0, 2 to 1 and 1 to 2,
            // which gives BGR and leaves the alpha out.
            const int fromTo[] = {layout.blue, 0, layout.green, 1, layout.red, 2};
            cv::mixChannels(&photo, 1, &bgr, 1, fromTo, 3);
        }
        }

        const std::uint8_t foreground = static_cast<std::uint8_t>(m_settings.first);
        const std::uint8_t background = static_cast<std::uint8_t>(m_settings.second);
        const cv::Mat marks = ReadView(*labels, 1);
        cv::Mat mask(marks.size(), CV_8UC1);
        // Pixels with either label are fixed, and any other value is a guess of foreground that
        // the segmentation may overturn. If both labels were equal, foreground would win, as it is
        // tested first. grabCut needs pixels of both kinds to build its two colour models.
        for (int y = 0; y < marks.rows; ++y)
        {
            const std::uint8_t* in = marks.ptr<std::uint8_t>(y);
            std::uint8_t* out = mask.ptr<std::uint8_t>(y);
            for (int x = 0; x < marks.cols; ++x)
                out[x] = in[x] == foreground ? cv::GC_FGD : in[x] == background ? cv::GC_BGD : cv::GC_PR_FGD;
        }
        cv::Mat backgroundModel, foregroundModel;
        // Runs one iteration and updates mask in place. With GC_INIT_WITH_MASK the rectangle is
        // not used, and the models serve only as working memory for this call.
        cv::grabCut(bgr, mask, cv::Rect(), backgroundModel, foregroundModel, 1, cv::GC_INIT_WITH_MASK);

        boost::intrusive_ptr<IDataVideo> result = m_frames->CreateDataVideo(PixFmt(8), labelInfo);
        cv::Mat out = View(*result, 1);
        // Certain and probable foreground both become the foreground label, so the four classes
        // shrink to two.
        for (int y = 0; y < mask.rows; ++y)
        {
            const std::uint8_t* in = mask.ptr<std::uint8_t>(y);
            std::uint8_t* row = out.ptr<std::uint8_t>(y);
            for (int x = 0; x < mask.cols; ++x)
                row[x] = (in[x] == cv::GC_FGD || in[x] == cv::GC_PR_FGD) ? foreground : background;
        }
        // The times come from the photo, not from the labels, and must be read before the pointer
        // is replaced.
        result->SetTimeStamp(frame->GetTimeStamp());
        result->SetDuration(frame->GetDuration());
        frame = result;
        ++m_processed;
    }
};

// Finds the connected region around a seed pixel, then either returns it as a GRAY8 mask or paints
// it into the frame. With the settings' flag set, the caller's pointer gets the mask and the
// picture is not painted; otherwise the pixels change in place.
class FloodFill final : public SimpleEffect<IOneInputEffectVideo, SettingsEffectFloodFill>
{
public:
    // With `ownSearch` the region comes from the scanline search of RegionFill, else from
    // cv::floodFill; both give the same region.
    FloodFill(boost::intrusive_ptr<IFactoryDataVideo const> frames, bool ownSearch, std::string implName)
        : SimpleEffect(std::move(frames), std::move(implName)), m_ownSearch(ownSearch)
    {
    }

    void Process(boost::intrusive_ptr<IDataVideo>& frame) override
    {
        if (!frame)
            RefuseInput("The flood fill needs a frame");
        const Conf::FrameInfo info = frame->GetFrameInfo();
        const Layout layout = LayoutOf(frame->GetPixelFormat());
        if (layout.bytes == 0)
            RefuseInput("Pixel format is not supported!");
        // The seed's pixel is read directly later on, so it must exist: in a frame 100 wide, seedX
        // runs from 0 to 99.
        if (m_settings.seedX < 0 || m_settings.seedY < 0 || static_cast<std::uint32_t>(m_settings.seedX) >= info.width
            || static_cast<std::uint32_t>(m_settings.seedY) >= info.height)
            RefuseInput("The seed lies outside the frame");
        // The number is later combined by OR into OpenCV's flags, where another value would set
        // unrelated bits.
        if (m_settings.connectivity != 4 && m_settings.connectivity != 8)
            RefuseInput("The connectivity is 4 or 8");
        const cv::Point seed(m_settings.seedX, m_settings.seedY);
        // Negative differences count as 0, which admits only pixels whose compared bytes equal the
        // seed's.
        const int low = std::max(m_settings.lowDifference, 0);
        const int high = std::max(m_settings.highDifference, 0);
        cv::Mat view = View(*frame, layout.bytes);

        // The short way: with no mask wanted, OpenCV can paint directly. Four-byte pixels cannot
        // go this way, as cv::floodFill takes one or three channels only.
        if (!m_ownSearch && !m_settings.flag && layout.bytes != 4)
        {
            cv::floodFill(view, seed, ColourOf(m_settings.color, layout), nullptr, cv::Scalar::all(low),
                          cv::Scalar::all(high), Flags());
            ++m_processed;
            return;
        }

        // The region as a mask of the picture's size; cv::floodFill needs one pixel more on every
        // side. A mask asked for is made in its frame, narrowed to the picture after: no copy of
        // it is made.
        const std::uint32_t border = m_ownSearch ? 0 : 1;
        boost::intrusive_ptr<IDataVideo> result;
        cv::Mat region;
        if (m_settings.flag)
        {
            // For OpenCV a 100x80 picture gets a 102x82 mask here; the own search uses 100x80.
            Conf::FrameInfo size = info;
            size.width += 2 * border;
            size.height += 2 * border;
            result = m_frames->CreateDataVideo(PixFmt(8), size);
            // region does not own this memory; result keeps it alive until the end.
            region = View(*result, 1);
        }
        else
        {
            region.create(view.rows + 2 * static_cast<int>(border), view.cols + 2 * static_cast<int>(border), CV_8UC1);
        }
        const int inner = static_cast<int>(border);
        // Shares memory with region but leaves out the border, so that pixel (x, y) of the picture
        // is pixel (x, y) here. What OpenCV writes into region can then be read through inside.
        cv::Mat inside = region(cv::Rect(inner, inner, view.cols, view.rows));
        // The own search writes every byte of the mask.
        if (m_ownSearch)
        {
            SearchRegion(view, layout, seed, low, high, inside);
        }
        else
        {
            // cv::floodFill takes non-zero mask pixels for walls, so leftover bytes in the new
            // buffer would block the fill.
            region.setTo(0);
            OpenCvRegion(view, layout, seed, low, high, region);
        }

        if (m_settings.flag)
        {
            // Takes the border off again, so the mask has the picture's size.
            if (border != 0)
                result->Crop(border, border, info.width, info.height);
            result->SetTimeStamp(frame->GetTimeStamp());
            result->SetDuration(frame->GetDuration());
            frame = result;
        }
        else
        {
            Paint(view, layout, HasAlpha(frame->GetPixelFormat()), inside);
        }
        ++m_processed;
    }

private:
    // Differences count from the seed's own value.
    int Flags() const { return m_settings.connectivity | cv::FLOODFILL_FIXED_RANGE; }

    // Turns the seed's colour and the two differences into one permitted range per byte, so that
    // the search needs just comparisons.
    void SearchRegion(const cv::Mat& view, const Layout& layout, cv::Point seed, int low, int high,
                      cv::Mat& inside) const
    {
        FillPixels pixels;
        pixels.data = view.data;
        pixels.stride = static_cast<std::ptrdiff_t>(view.step);
        pixels.width = static_cast<std::uint32_t>(view.cols);
        pixels.height = static_cast<std::uint32_t>(view.rows);
        pixels.bytes = layout.bytes;
        // Every colour byte within the differences of the seed's byte; an alpha or pad byte any.
        const std::uint8_t* seedPixel = view.ptr<std::uint8_t>(seed.y) + seed.x * layout.bytes;
        // The bounds stop at 0 and 255 instead of wrapping: a seed byte of 100 with low 30 and
        // high 200 permits 70 to 255. For GRAY8 the same bound is set three times.
        for (const int b : {layout.red, layout.green, layout.blue})
        {
            pixels.low[b] = static_cast<std::uint8_t>(std::max(seedPixel[b] - low, 0));
            pixels.high[b] = static_cast<std::uint8_t>(std::min(seedPixel[b] + high, 255));
        }
        FillRegion(pixels, static_cast<std::uint32_t>(seed.x), static_cast<std::uint32_t>(seed.y),
                   m_settings.connectivity == 8, inside.data, static_cast<std::ptrdiff_t>(inside.step));
    }

    // Four-byte pixels are compared by their colour bytes only.
    void OpenCvRegion(const cv::Mat& view, const Layout& layout, cv::Point seed, int low, int high,
                      cv::Mat& region) const
    {
        cv::Mat colours = view;
        if (layout.bytes == 4)
        {
            // The type differs from the view's, so create allocates a new buffer and drops the
            // shared one. The frame itself is not written.
            colours.create(view.rows, view.cols, CV_8UC3);
            const int fromTo[] = {layout.blue, 0, layout.green, 1, layout.red, 2};
            cv::mixChannels(&view, 1, &colours, 1, fromTo, 3);
        }
        // MASK_ONLY leaves the picture alone and ignores the colour given. The bits from 8 upwards
        // hold the value written into the mask, here 255. The seed stays in picture coordinates
        // although the mask has a border.
        cv::floodFill(colours, region, seed, cv::Scalar(), nullptr, cv::Scalar::all(low), cv::Scalar::all(high),
                      Flags() | cv::FLOODFILL_MASK_ONLY | (255 << 8));
    }

    // The region takes the colour: GRAY8 its luminance, a four-byte pixel also its alpha when the
    // format has one; a pad byte stays as it was.
    void Paint(cv::Mat& view, const Layout& layout, bool alpha, const cv::Mat& inside) const
    {
        const Color& colour = m_settings.color;
        // The positions 0 to 3 add up to 6, so the remainder is the fourth byte: 6 - 1 - 2 - 3 = 0
        // for ARGB, 6 - 0 - 1 - 2 = 3 for RGBA. It is used for four-byte pixels only.
        const int alphaByte = 6 - layout.red - layout.green - layout.blue;
        for (int y = 0; y < view.rows; ++y)
        {
            const std::uint8_t* in = inside.ptr<std::uint8_t>(y);
            std::uint8_t* row = view.ptr<std::uint8_t>(y);
            for (int x = 0; x < view.cols; ++x, row += layout.bytes)
            {
                if (in[x] == 0)
                    continue;
                if (layout.bytes == 1)
                {
                    row[0] = colour.GetLuminance();
                    continue;
                }
                row[layout.red] = colour.red();
                row[layout.green] = colour.green();
                row[layout.blue] = colour.blue();
                if (layout.bytes == 4 && alpha)
                    row[alphaByte] = colour.alpha();
            }
        }
    }

    // OpenCV fills channel i with entry i, so each colour goes to its byte position: for BGR24 red
    // lands in entry 2 and blue in entry 0.
    static cv::Scalar ColourOf(const Color& color, const Layout& layout)
    {
        if (layout.bytes == 1)
            return cv::Scalar(color.GetLuminance());
        cv::Scalar value;
        value[layout.red] = color.red();
        value[layout.green] = color.green();
        value[layout.blue] = color.blue();
        return value;
    }
    // Formats 25 to 28 have an alpha byte; 120 to 123 have padding in its place, which Paint must
    // not overwrite.
    static bool HasAlpha(PixFmt format)
    {
        const int value = static_cast<int>(format);
        return value >= 25 && value <= 28;
    }

    const bool m_ownSearch;
};
}

boost::intrusive_ptr<IOneInputEffectVideo> CreateMorphology(boost::intrusive_ptr<IEffectFactory const> const&,
                                                            boost::intrusive_ptr<IFactoryDataVideo const> const& frames)
{
    return new Morphology(frames);
}

boost::intrusive_ptr<IOneInputEffectVideo> CreateBlur(boost::intrusive_ptr<IEffectFactory const> const&,
                                                      boost::intrusive_ptr<IFactoryDataVideo const> const& frames)
{
    return new Blur(frames);
}

boost::intrusive_ptr<ITwoInputEffectVideo> CreateMidEqualizer(boost::intrusive_ptr<IEffectFactory const> const&,
                                                              boost::intrusive_ptr<IFactoryDataVideo const> const& frames)
{
    return new MidEqualizer(frames);
}

boost::intrusive_ptr<ITwoInputEffectVideo> CreateOpenCvGrabCut(boost::intrusive_ptr<IEffectFactory const> const&,
                                                               boost::intrusive_ptr<IFactoryDataVideo const> const& frames)
{
    return new OpenCvGrabCut(frames);
}

// Uses the scanline search; CreateOpenCvFloodFill builds the same class with cv::floodFill
// instead.
boost::intrusive_ptr<IOneInputEffectVideo> CreateFloodFill(boost::intrusive_ptr<IEffectFactory const> const&,
                                                           boost::intrusive_ptr<IFactoryDataVideo const> const& frames)
{
    return new FloodFill(frames, true, ImplNames::DEFAULT);
}

boost::intrusive_ptr<IOneInputEffectVideo> CreateOpenCvFloodFill(boost::intrusive_ptr<IEffectFactory const> const&,
                                                                 boost::intrusive_ptr<IFactoryDataVideo const> const& frames)
{
    return new FloodFill(frames, false, ImplPhotoNames::OPENCV);
}
}
