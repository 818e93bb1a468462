/*
 * Turns what a camera driver lists into a short list of capture modes. EnumerateModes opens the
 * node and walks formats, then sizes, then frame intervals with nested enumeration ioctls,
 * collecting an entry per supported format and size. ChooseModes reduces the entries to the most
 * wanted format of each size and sorts them, and modes left without rates get the driver's current
 * one. Ranges are narrowed to common sizes and rates, so a continuous range does not yield
 * thousands of modes.
 */
#include "V4l2Modes.h"

#include <glog/logging.h>

#include <linux/videodev2.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/ioctl.h>
#include <unistd.h>

namespace Korvel::CaptuRE::V4l2
{
namespace
{
// The enumeration loops stop at the first failure, so without the repeat a signal could cut a list
// short.
int Control(int fd, unsigned long request, void* argument)
{
    int result;
    do
        result = ioctl(fd, request, argument);
    while (result < 0 && errno == EINTR);
    return result;
}

// std::unique drops only neighbouring duplicates, so the sort must come first.
void SortUnique(std::vector<FrameRate>& rates)
{
    std::sort(rates.begin(), rates.end());
    rates.erase(std::unique(rates.begin(), rates.end()), rates.end());
}

// Counts the index up until the ioctl fails, which is how V4L2 signals the end of a list. A driver
// that lists no intervals gives an empty result, which EnumerateModes fills in later.
std::vector<FrameRate> QueryRates(int fd, std::uint32_t fourcc, std::uint32_t width, std::uint32_t height)
{
    std::vector<FrameRate> rates;
    v4l2_frmivalenum interval{};
    interval.pixel_format = fourcc;
    interval.width = width;
    interval.height = height;
    for (interval.index = 0; Control(fd, VIDIOC_ENUM_FRAMEINTERVALS, &interval) == 0; ++interval.index)
    {
        if (interval.type == V4L2_FRMIVAL_TYPE_DISCRETE)
        {
            const FrameRate rate = RateOfInterval(interval.discrete.numerator, interval.discrete.denominator);
            if (rate > 0)
                rates.push_back(rate);
            continue;
        }
        // Stepwise or continuous: the longest interval is the lowest rate.
        const FrameRate lowest = RateOfInterval(interval.stepwise.max.numerator, interval.stepwise.max.denominator);
        // An interval range of 1/30 to 1/5 s becomes 5 to 30 fps.
        const FrameRate highest = RateOfInterval(interval.stepwise.min.numerator, interval.stepwise.min.denominator);
        const auto common = CommonRatesWithin(lowest, highest);
        rates.insert(rates.end(), common.begin(), common.end());
        // A range is described by a single entry, so there is nothing further to enumerate.
        break;
    }
    return rates;
}

// The rate the driver currently uses, for drivers that list no intervals.
std::vector<FrameRate> CurrentRate(int fd)
{
    v4l2_streamparm parameters{};
    parameters.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (Control(fd, VIDIOC_G_PARM, &parameters) != 0)
        return {};
    const auto& perFrame = parameters.parm.capture.timeperframe;
    const FrameRate rate = RateOfInterval(perFrame.numerator, perFrame.denominator);
    return rate > 0 ? std::vector<FrameRate>{rate} : std::vector<FrameRate>{};
}
}

const std::vector<std::uint32_t>& SupportedFourccs()
{
    static const std::vector<std::uint32_t> fourccs{V4L2_PIX_FMT_MJPEG, V4L2_PIX_FMT_YUYV, V4L2_PIX_FMT_NV12};
    return fourccs;
}

std::vector<VideoMode> ChooseModes(const std::vector<FormatSize>& offered)
{
    const auto& supported = SupportedFourccs();
    // The position in SupportedFourccs is the rank: 0 is wanted most, and the list's size stands
    // for an unsupported format.
    auto preference = [&supported](std::uint32_t fourcc) {
        return static_cast<std::size_t>(std::find(supported.begin(), supported.end(), fourcc) - supported.begin());
    };
    // Keyed by size; the pointers refer into offered, which stays unchanged while they are used.
    std::map<std::pair<std::uint32_t, std::uint32_t>, const FormatSize*> best;
    for (const FormatSize& entry : offered)
    {
        if (preference(entry.fourcc) >= supported.size() || entry.width == 0 || entry.height == 0)
            continue;
        // operator[] creates a null pointer for a new size, so its first usable entry is taken; a
        // tie keeps the earlier one. YUYV at 640 x 480 is replaced when MJPEG at 640 x 480
        // follows.
        const FormatSize*& chosen = best[{entry.width, entry.height}];
        if (!chosen || preference(entry.fourcc) < preference(chosen->fourcc))
            chosen = &entry;
    }
    std::vector<VideoMode> modes;
    for (const auto& [size, entry] : best)
    {
        VideoMode mode{entry->fourcc, size.first, size.second, {}};
        // Every listing of the chosen format for this size contributes its rates.
        for (const FormatSize& other : offered)
            if (other.fourcc == entry->fourcc && other.width == size.first && other.height == size.second)
                mode.rates.insert(mode.rates.end(), other.rates.begin(), other.rates.end());
        SortUnique(mode.rates);
        modes.push_back(std::move(mode));
    }
    // Widened to 64 bits so the product cannot overflow. 800 x 600 (480000) comes before 960 x 540
    // (518400); 640 x 360 and 480 x 480 both have 230400, so the narrower 480 leads.
    std::stable_sort(modes.begin(), modes.end(), [](const VideoMode& a, const VideoMode& b) {
        const auto pixelsA = static_cast<std::uint64_t>(a.width) * a.height;
        const auto pixelsB = static_cast<std::uint64_t>(b.width) * b.height;
        return pixelsA != pixelsB ? pixelsA < pixelsB : a.width < b.width;
    });
    return modes;
}

std::vector<std::pair<std::uint32_t, std::uint32_t>> CommonSizesWithin(std::uint32_t minWidth, std::uint32_t maxWidth,
                                                                       std::uint32_t stepWidth, std::uint32_t minHeight,
                                                                       std::uint32_t maxHeight,
                                                                       std::uint32_t stepHeight)
{
    static const std::pair<std::uint32_t, std::uint32_t> common[] = {
        {320, 240},  {640, 360},  {640, 480},   {800, 600},   {960, 540},   {1024, 768},
        {1280, 720}, {1280, 960}, {1600, 1200}, {1920, 1080}, {2560, 1440}, {3840, 2160}};
    const std::uint32_t wStep = stepWidth == 0 ? 1 : stepWidth;
    const std::uint32_t hStep = stepHeight == 0 ? 1 : stepHeight;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> sizes;
    // A size must be reachable from the minimum in whole steps: with minHeight 120 and stepHeight
    // 16, 480 leaves 360 % 16 = 8 and is dropped. The minimum is tested first, so the unsigned
    // subtraction cannot wrap.
    for (const auto& [width, height] : common)
        if (width >= minWidth && width <= maxWidth && (width - minWidth) % wStep == 0 && height >= minHeight
            && height <= maxHeight && (height - minHeight) % hStep == 0)
            sizes.emplace_back(width, height);
    return sizes;
}

FrameRate RateOfInterval(std::uint32_t numerator, std::uint32_t denominator)
{
    // boost::rational throws on a zero denominator, so empty intervals are caught here. It also
    // reduces fractions: 2/60 s gives 30, which lets SortUnique merge equal rates written
    // differently.
    if (numerator == 0 || denominator == 0)
        return 0;
    return FrameRate(denominator, numerator);
}

std::vector<FrameRate> CommonRatesWithin(FrameRate lowest, FrameRate highest)
{
    if (lowest <= 0 || highest <= 0 || lowest > highest)
        return {};
    // The ends come in even if uncommon: 15/2 to 30 gives 15/2, 10, 15, 20, 24, 25, 30. An end
    // that is itself common is added twice, and SortUnique removes the copy.
    std::vector<FrameRate> rates{lowest, highest};
    for (const int common : {5, 10, 15, 20, 24, 25, 30, 50, 60})
        if (FrameRate(common) >= lowest && FrameRate(common) <= highest)
            rates.emplace_back(common);
    SortUnique(rates);
    return rates;
}

std::vector<VideoMode> EnumerateModes(const std::string& node)
{
    const int fd = open(node.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": " << "Cannot open " << node << ": " << strerror(errno);
        return {};
    }
    std::vector<FormatSize> offered;
    v4l2_fmtdesc format{};
    format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    for (format.index = 0; Control(fd, VIDIOC_ENUM_FMT, &format) == 0; ++format.index)
    {
        const auto& supported = SupportedFourccs();
        if (std::find(supported.begin(), supported.end(), format.pixelformat) == supported.end())
            continue;
        v4l2_frmsizeenum size{};
        size.pixel_format = format.pixelformat;
        for (size.index = 0; Control(fd, VIDIOC_ENUM_FRAMESIZES, &size) == 0; ++size.index)
        {
            if (size.type == V4L2_FRMSIZE_TYPE_DISCRETE)
            {
                offered.push_back({format.pixelformat, size.discrete.width, size.discrete.height,
                                   QueryRates(fd, format.pixelformat, size.discrete.width, size.discrete.height)});
                continue;
            }
            const auto& range = size.stepwise;
            for (const auto& [width, height] : CommonSizesWithin(range.min_width, range.max_width, range.step_width,
                                                                 range.min_height, range.max_height, range.step_height))
                offered.push_back(
                    {format.pixelformat, width, height, QueryRates(fd, format.pixelformat, width, height)});
            break;
        }
    }
    std::vector<VideoMode> modes = ChooseModes(offered);
    // Must run before close, since CurrentRate asks the driver through fd. A mode keeps an empty
    // list if the driver reports no usable rate here either.
    for (VideoMode& mode : modes)
        if (mode.rates.empty())
            mode.rates = CurrentRate(fd);
    close(fd);
    return modes;
}
}
