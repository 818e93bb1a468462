/*
 * Turns crop, fit and fill settings into two rectangles, one in the input and one in the output,
 * and moves the pixels between them. The plan is pure arithmetic, made anew for each frame. Resize
 * returns early when the plan changes nothing; otherwise it creates the output, blackens it if
 * borders remain, and tries the cheapest suitable method first. The two scalers keep their swscale
 * contexts between calls, so one resizer works best on a run of frames of equal shape.
 */
#include "FrameResizer.h"

#include "RowBands.h"
#include "WholeFactorReduction.h"

#include <Korvel/Exception.h>
#include <Korvel/PixFmtDescription.h>
#include <Korvel/Proc/Color.h>
#include <Korvel/Proc/ProcException.h>

#include <boost/throw_exception.hpp>

extern "C" {
#include <libavutil/pixdesc.h>
}

#include <algorithm>
#include <cmath>
#include <vector>

namespace Korvel::Core::Details
{
namespace
{
// More threads than this gain swscale little on one picture.
constexpr int kPictureScalerThreads = 8;
// swscale reads and scales the colours of RGB at full width (not through chroma of half the
// width), which a picture of a few hundred pixels shows.
constexpr int kFullChroma = SWS_FULL_CHR_H_INP | SWS_FULL_CHR_H_INT;

// Clears the low `shift` bits: 75 with shift 1 becomes 74, and shift 0 leaves the value as it is.
std::uint32_t AlignDown(std::uint32_t value, int shift)
{
    return (value >> shift) << shift;
}

// Rounds to the nearest pixel but never to zero: a 4000x1 strip scaled by 0.025 keeps a height of
// 1, since ImageOf refuses empty rectangles.
std::uint32_t Scaled(std::uint32_t size, double factor)
{
    return std::max<std::uint32_t>(1, static_cast<std::uint32_t>(std::lround(size * factor)));
}

Rect CroppedSource(const Proc::SettingsResizer& settings, const Conf::FrameInfo& input)
{
    Rect full{0, 0, input.width, input.height};
    if (settings.GetResizeMode() == Proc::SettingsResizer::MODE_EXACT)
        return full;
    // The edges are added in 64 bits so that two huge values cannot wrap to a small sum. Each axis
    // is judged alone: a horizontal crop that leaves nothing is dropped while the vertical one
    // still applies.
    const std::uint64_t horizontal = std::uint64_t(settings.GetCropLeft()) + settings.GetCropRight();
    const std::uint64_t vertical = std::uint64_t(settings.GetCropTop()) + settings.GetCropBottom();
    if (horizontal < input.width)
    {
        full.x = settings.GetCropLeft();
        full.width = input.width - static_cast<std::uint32_t>(horizontal);
    }
    if (vertical < input.height)
    {
        full.y = settings.GetCropTop();
        full.height = input.height - static_cast<std::uint32_t>(vertical);
    }
    return full;
}
}

ResizePlan PlanResize(const Proc::SettingsResizer& settings, const Conf::FrameInfo& input, int shiftW, int shiftH)
{
    ResizePlan plan;
    plan.output = settings.GetOutputFrameSize(input);
    plan.source = CroppedSource(settings, input);
    plan.destination = Rect{0, 0, plan.output.width, plan.output.height};

    const double scaleW = double(plan.output.width) / plan.source.width;
    const double scaleH = double(plan.output.height) / plan.source.height;
    switch (settings.GetResizeMode())
    {
    case Proc::SettingsResizer::MODE_SMART_FIT:
    {
        // The smaller factor lets both sides fit. 1600x900 into 800x600 gives 0.5, so 800x450 at y
        // = 75, moved to 74 when the chroma rows are halved. The min calls keep rounding from
        // passing the output's edge.
        const double scale = std::min(scaleW, scaleH);
        const std::uint32_t width = std::min(plan.output.width, Scaled(plan.source.width, scale));
        const std::uint32_t height = std::min(plan.output.height, Scaled(plan.source.height, scale));
        plan.destination = Rect{AlignDown((plan.output.width - width) / 2, shiftW),
                                AlignDown((plan.output.height - height) / 2, shiftH), width, height};
        break;
    }
    case Proc::SettingsResizer::MODE_FILL:
    {
        // The larger factor covers the output, and the source gives up what would hang over.
        // 1600x900 into 600x600 takes the factor 2/3, so a 900x900 part starting at x = 350 is
        // used. The start is not aligned here; ImageOf does that.
        const double scale = std::max(scaleW, scaleH);
        const std::uint32_t width = std::min(plan.source.width, Scaled(plan.output.width, 1.0 / scale));
        const std::uint32_t height = std::min(plan.source.height, Scaled(plan.output.height, 1.0 / scale));
        plan.source = Rect{plan.source.x + (plan.source.width - width) / 2,
                           plan.source.y + (plan.source.height - height) / 2, width, height};
        break;
    }
    // Other modes stretch the cropped source over the whole output, whatever that does to its
    // proportions.
    default:
        break;
    }

    plan.passThrough = plan.output.width == input.width && plan.output.height == input.height
                       && plan.source.x == 0 && plan.source.y == 0 && plan.source.width == input.width
                       && plan.source.height == input.height && plan.destination.width == input.width
                       && plan.destination.height == input.height;
    return plan;
}

FrameResizer::FrameResizer(boost::intrusive_ptr<const Proc::IFactoryDataVideo> frames, ResizedFrames resized)
    : m_frames(std::move(frames)), m_resized(resized)
{
    if (!m_frames)
        boost::throw_exception(Korvel::AddStack(Proc::ProcException("The resizer needs a frame factory")),
                               BOOST_CURRENT_LOCATION);
    // Hands the default settings' flags to both scalers, so Resize works before anyone calls
    // SetSettings.
    SetSettings(m_settings);
    if (m_resized == ResizedFrames::Pictures)
    {
        m_scaler.SetThreads(std::min(kPictureScalerThreads, BandThreads()));
        m_averagesScaler.SetThreads(std::min(kPictureScalerThreads, BandThreads()));
    }
}

void FrameResizer::SetSettings(const Proc::SettingsResizer& settings)
{
    m_settings = settings;
    m_scaler.SetFlags(ImageScaler::FlagsOfMethod(settings.GetResizeMethod()));
    m_averagesScaler.SetFlags(ImageScaler::FlagsOfMethod(settings.GetResizeMethod()) | kFullChroma);
}

boost::intrusive_ptr<Proc::IDataVideo> FrameResizer::Resize(const boost::intrusive_ptr<Proc::IDataVideo>& frame)
{
    if (!frame)
        return frame;
    const PixFmtDescription& description = PixFmtDescription::Find(frame->GetPixelFormat());
    const Conf::FrameInfo input = frame->GetFrameInfo();
    const ResizePlan plan = PlanResize(m_settings, input, description.GetLog2ChromaW(), description.GetLog2ChromaH());
    if (plan.passThrough)
        return frame;

    boost::intrusive_ptr<Proc::IDataVideo> output = m_frames->CreateDataVideo(frame->GetPixelFormat(), plan.output);
    // Without borders the scaling overwrites every pixel, so the fill would be wasted work.
    if (plan.destination.width != plan.output.width || plan.destination.height != plan.output.height)
        output->Fill(Proc::Color::Black());
    const ImageRef from = ImageOf(*frame, plan.source);
    const ImageRef to = ImageOf(*output, plan.destination);
    const int flags = ImageScaler::FlagsOfMethod(m_settings.GetResizeMethod());
    const bool bilinear = flags == SWS_BILINEAR || flags == SWS_FAST_BILINEAR;
    // The order matters: an exact block average needs no second step, and averaging before scaling
    // is tried only when that is refused. Both leave `to` unwritten when they answer false, so
    // swscale can still take over. Bicubic and Lanczos always go to swscale.
    if (!(m_resized == ResizedFrames::Pictures && bilinear
          && (ReduceByWholeFactors(from, to) || AverageBlocksThenScale(from, to))))
        m_scaler.Scale(from, to);
    output->SetTimeStamp(frame->GetTimeStamp());
    output->SetDuration(frame->GetDuration());
    return output;
}

bool FrameResizer::AverageBlocksThenScale(const ImageRef& from, const ImageRef& to)
{
    const BlockFactors blocks = BlocksBeforeReduction(from, to);
    if (!blocks.Any())
        return false;
    ImageRef averages;
    averages.width = from.width / blocks.x;
    averages.height = from.height / blocks.y;
    averages.format = from.format;
    // The padded size counts unused bytes too: BGR0 takes 32 bits, not its 24 colour bits, so 800
    // averages need 3200 bytes a row. The rows follow each other without gaps.
    averages.linesize[0] = averages.width * (av_get_padded_bits_per_pixel(av_pix_fmt_desc_get(from.format)) / 8);
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(averages.linesize[0]) * averages.height);
    averages.data[0] = rows.data();
    // A refusal here has touched only the temporary rows, so the caller may still scale from the
    // original picture.
    if (!ReduceByWholeFactors(from, averages))
        return false;
    // `rows` must live until this call returns, as `averages` only points into it.
    m_averagesScaler.Scale(averages, to);
    return true;
}
}
