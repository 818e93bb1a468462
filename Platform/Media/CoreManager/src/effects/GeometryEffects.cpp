/*
 * Crops, mirrors, turns and pads video frames, with one effect class for each operation over a
 * shared base that holds the settings. A caller gets an effect from a Create function, gives it a
 * settings object and then passes frames to Process, which reads the settings anew for each frame.
 * Process builds its result in a separate frame and assigns the caller's pointer last, so a
 * refusal by exception leaves the caller with its input. Quarter turns move whole pixels through
 * TurnPlane, while free rotation computes each target pixel through PlaneSampler.
 */
#include "GeometryEffects.h"

#include "QuarterTurn.h"

#include <Korvel/Exception.h>
#include <Korvel/PixFmtDescription.h>
#include <Korvel/Proc/DataVideoFF.h>
#include <Korvel/Proc/DataVideoUtils.h>
#include <Korvel/Proc/EffectException.h>
#include <Korvel/Proc/SettingsEffectCrop.h>
#include <Korvel/Proc/SettingsEffectFlip.h>
#include <Korvel/Proc/SettingsEffectPad.h>
#include <Korvel/Proc/SettingsEffectRotate.h>
#include <Korvel/Proc/SettingsEffectTranspose.h>

#include <boost/throw_exception.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <string>
#include <vector>

namespace Korvel::Core::Details
{
namespace
{
// Being noreturn, it lets the checks below stand without a return after them. The recorded
// location is this function, not the caller, so the text has to tell which check failed.
[[noreturn]] void RefuseGeometry(const std::string& text)
{
    boost::throw_exception(Korvel::AddStack(Proc::EffectException(text)), BOOST_CURRENT_LOCATION);
}

// The parts every geometry effect shares: settings of one class, no codec, no statistics.
template <class SettingsClass>
class GeometryEffect : public RefCounted<Proc::IOneInputEffectVideo>
{
public:
    void UpdateFormatCodec(boost::intrusive_ptr<Conf::IFormatCodecVideo>&) override {}
    void Reset() override {}
    Core::Property GetSettings() const override { return Core::Property(SettingsClass::CLASS_ID); }
    // The reference is to the live member, so a later SetSettings shows through it.
    const Proc::Settings& GetSettingsBase() const override { return m_settings; }
    void SetSettings(const Core::Property&) override { RefuseGeometry("Geometry effects take settings objects"); }
    void SetSettings(const Proc::Settings& settings) override
    {
        // Another effect's settings make the reference cast throw std::bad_cast before m_settings
        // is touched.
        m_settings = dynamic_cast<const SettingsClass&>(settings);
    }
    Core::Property GetStatistic() const override { return Core::Property("statistics"); }
    void UpdateStatistic(Core::Property&) const override {}

protected:
    SettingsClass m_settings;
};

class CropEffect final : public GeometryEffect<Proc::SettingsEffectCrop>
{
public:
    void Process(boost::intrusive_ptr<Proc::IDataVideo>& frame) override
    {
        if (!frame)
            return;
        const Conf::FrameInfo info = frame->GetFrameInfo();
        // Summed in 64 bits, since two large 32-bit values could wrap round to a small edge and
        // pass the check. An x of 1900 with a width of 100 gives 2000 and is refused on a frame
        // 1920 wide.
        const std::uint64_t right = std::uint64_t(m_settings.GetX()) + m_settings.GetWidth();
        const std::uint64_t bottom = std::uint64_t(m_settings.GetY()) + m_settings.GetHeight();
        if (m_settings.GetWidth() == 0 || m_settings.GetHeight() == 0 || right > info.width || bottom > info.height)
            RefuseGeometry("The crop rectangle is empty or leaves the frame");
        // Cropping narrows the frame object it is called on, so it is done on a shared copy and
        // the caller's frame keeps its size. The deep copy after it gives the result pixels of its
        // own.
        auto region = frame->Copy(Proc::IDataVideo::COPY_SHARED);
        region->Crop(m_settings.GetX(), m_settings.GetY(), m_settings.GetWidth(), m_settings.GetHeight());
        frame = region->Copy(Proc::IDataVideo::COPY_DEEP);
    }
};

class FlipEffect final : public GeometryEffect<Proc::SettingsEffectFlip>
{
public:
    void Process(boost::intrusive_ptr<Proc::IDataVideo>& frame) override
    {
        if (!frame || (!m_settings.GetVerticalFlip() && !m_settings.GetHorizontalFlip()))
            return;
        const auto& description = PixFmtDescription::Find(frame->GetPixelFormat());
        // The swaps below work in place, so they need a deep copy; on a shared one they would also
        // turn the pixels of the input.
        auto flipped = frame->Copy(Proc::IDataVideo::COPY_DEEP);
        const unsigned planes = Proc::GetPlanesCount(flipped);
        for (unsigned index = 0; index < planes && int(index) < description.GetPlanesCount(); ++index)
        {
            auto plane = flipped->GetPlane(index);
            // At least 1, because the row width is divided by it below.
            const std::uint32_t bytes = std::max<std::uint32_t>(1, description.GetPlanWidthSize(1, int(index)));
            // bottom is one past the row to swap. With 5 rows, 0 swaps with 4 and 1 with 3, then
            // the loop ends and the middle row stays.
            if (m_settings.GetVerticalFlip())
                for (std::uint32_t top = 0, bottom = plane.GetRowCount(); top + 1 < bottom; ++top, --bottom)
                    std::swap_ranges(plane.GetRow(top), plane.GetRow(top) + plane.GetRowWidth(), plane.GetRow(bottom - 1));
            if (m_settings.GetHorizontalFlip())
            {
                const std::uint32_t pixels = plane.GetRowWidth() / bytes;
                for (std::uint32_t y = 0; y < plane.GetRowCount(); ++y)
                {
                    std::uint8_t* row = plane.GetRow(y);
                    // Whole pixels change places, so the channel order inside each is kept. In a
                    // row of 4 pixels of 3 bytes, bytes 0-2 swap with 9-11 and 3-5 with 6-8.
                    for (std::uint32_t left = 0, right = pixels; left + 1 < right; ++left, --right)
                        std::swap_ranges(row + left * bytes, row + (left + 1) * bytes, row + (right - 1) * bytes);
                }
            }
        }
        frame = flipped;
    }
};

class TransposeEffect final : public GeometryEffect<Proc::SettingsEffectTranspose>
{
public:
    void Process(boost::intrusive_ptr<Proc::IDataVideo>& frame) override
    {
        const int turns = m_settings.GetAngle90();
        if (!frame || turns == 0)
            return;
        const Conf::FrameInfo info = frame->GetFrameInfo();
        // Compared with 0 rather than 1 because the remainder of a negative odd number is -1 in
        // C++.
        const bool odd = (turns % 2) != 0;
        Conf::FrameInfo turnedInfo = info;
        if (odd)
        {
            std::swap(turnedInfo.width, turnedInfo.height);
            std::swap(turnedInfo.aspectX, turnedInfo.aspectY);
        }
        const auto& description = PixFmtDescription::Find(frame->GetPixelFormat());
        // An odd turn exchanges the two chroma reductions. With chroma halved in width only, the
        // turned plane would be halved in height only, which the same pixel format cannot hold.
        // The test is made for half turns too.
        if (description.GetLog2ChromaW() != description.GetLog2ChromaH())
            RefuseGeometry("The pixel format cannot be turned by quarter turns");
        boost::intrusive_ptr<Proc::IDataVideo> turned = Proc::DataVideoFF::Create(frame->GetPixelFormat(), turnedInfo);
        const auto& source = *frame;
        const unsigned planes = std::min<unsigned>(Proc::GetPlanesCount(frame), unsigned(description.GetPlanesCount()));
        for (unsigned index = 0; index < planes; ++index)
        {
            const auto from = source.GetPlane(index);
            auto to = turned->GetPlane(index);
            // Chroma planes are narrower than the frame; their pixels are as wide as the row says.
            const bool chroma = index == 1 || index == 2;
            // Planes 1 and 2 are taken as chroma; plane 0 and a fourth plane have the frame's full
            // width.
            const std::uint32_t shift = chroma ? std::uint32_t(description.GetLog2ChromaW()) : 0;
            // Rounds up, so that an odd width keeps its last chroma column: 5 pixels at a shift of
            // 1 give (5 + 1) >> 1 = 3.
            const std::uint32_t width = (info.width + (1u << shift) - 1) >> shift;
            // Taken from the row itself so that interleaved chroma moves in pairs: a 1920-byte row
            // over 960 chroma pixels gives 2 bytes a pixel. The zero case avoids a division by
            // zero.
            const std::uint32_t bytes = width == 0 ? 1 : std::max<std::uint32_t>(1, from.GetRowWidth() / width);
            const std::uint32_t height = from.GetRowCount();
            // Makes sure the target plane has exactly the turned shape before TurnPlane writes
            // through raw pointers. A 1920x1080 plane of 3-byte pixels needs rows of 3240 bytes
            // and 1920 of them after an odd turn.
            if (to.GetRowWidth() != (odd ? height : width) * bytes || to.GetRowCount() != (odd ? width : height))
                RefuseGeometry("The pixel format cannot be turned by quarter turns");
            TurnPlane(from.GetRow(0), from.GetStride(), width, height, bytes, turns, to.GetRow(0), to.GetStride());
        }
        turned->SetTimeStamp(frame->GetTimeStamp());
        turned->SetDuration(frame->GetDuration());
        frame = turned;
    }
};

// Samples a single-plane frame at a fractional position, bilinearly or at the nearest pixel.
class PlaneSampler
{
public:
    // The width comes in pixels from the caller, as the plane measures its rows in bytes; the
    // height is the plane's row count. Both must be above zero, because Sample subtracts 1 from
    // them as unsigned numbers.
    PlaneSampler(Proc::Details::PlaneTemplate<true> plane, std::uint32_t bytes, std::uint32_t width, bool bilinear)
        : m_plane(plane), m_bytes(bytes), m_width(width), m_height(plane.GetRowCount()), m_bilinear(bilinear)
    {
    }

    // False when (x, y), in pixel coordinates whose pixel centres lie at .5, is outside the frame.
    bool Sample(double x, double y, std::uint8_t* out) const
    {
        // Comes before the conversions to unsigned, which are undefined for numbers of -1 and
        // below. On false, out is not written, and RotateEffect relies on this to keep its fill
        // colour.
        if (x < 0.0 || y < 0.0 || x >= double(m_width) || y >= double(m_height))
            return false;
        if (!m_bilinear)
        {
            // Cutting off the fraction picks the pixel that covers the point: x = 2.9 lies in
            // pixel 2, which spans 2.0 to 3.0.
            std::memcpy(out, Pixel(std::uint32_t(x), std::uint32_t(y)), m_bytes);
            return true;
        }
        // Moves the origin to the first pixel's centre. For x = 2.75, fx is 2.25, so pixel 2
        // weighs 0.75 and pixel 3 weighs 0.25. Within half a pixel of the left or top edge the
        // value is held at 0, which gives the edge pixel alone.
        const double fx = std::max(0.0, x - 0.5);
        const double fy = std::max(0.0, y - 0.5);
        const std::uint32_t x0 = std::min(std::uint32_t(fx), m_width - 1);
        const std::uint32_t y0 = std::min(std::uint32_t(fy), m_height - 1);
        // At the last column or row the neighbour is the pixel itself, so the edge is repeated
        // instead of reading beyond the plane.
        const std::uint32_t x1 = std::min(x0 + 1, m_width - 1);
        const std::uint32_t y1 = std::min(y0 + 1, m_height - 1);
        const double ax = fx - x0;
        const double ay = fy - y0;
        const std::uint8_t* p00 = Pixel(x0, y0);
        const std::uint8_t* p10 = Pixel(x1, y0);
        const std::uint8_t* p01 = Pixel(x0, y1);
        const std::uint8_t* p11 = Pixel(x1, y1);
        for (std::uint32_t b = 0; b < m_bytes; ++b)
        {
            // The bytes are promoted to int before the subtraction, so a falling step such as 10 -
            // 200 stays negative.
            const double top = p00[b] + (p10[b] - p00[b]) * ax;
            const double bottom = p01[b] + (p11[b] - p01[b]) * ax;
            out[b] = std::uint8_t(std::lround(std::clamp(top + (bottom - top) * ay, 0.0, 255.0)));
        }
        return true;
    }

private:
    const std::uint8_t* Pixel(std::uint32_t x, std::uint32_t y) const { return m_plane.GetRow(y) + std::size_t(x) * m_bytes; }

    Proc::Details::PlaneTemplate<true> m_plane;
    std::uint32_t m_bytes;
    std::uint32_t m_width;
    std::uint32_t m_height;
    bool m_bilinear;
};

class RotateEffect final : public GeometryEffect<Proc::SettingsEffectRotate>
{
public:
    void Process(boost::intrusive_ptr<Proc::IDataVideo>& frame) override
    {
        if (!frame)
            return;
        const auto& description = PixFmtDescription::Find(frame->GetPixelFormat());
        // Only plane 0 is sampled, and blending two palette indices would give the index of an
        // unrelated colour.
        if (description.GetPlanesCount() != 1 || (description.GetFlags() & PixFmtDescription::FLAG_PALETTE) != 0)
            RefuseGeometry("The rotation takes single-plane pixel formats only");
        // Angles such as 720 or -360 leave a remainder of zero and return below. A custom size
        // still needs a new frame, and an empty frame goes on to be refused further down.
        const Conf::FrameInfo info = frame->GetFrameInfo();
        // No turn onto the frame's own size: every pixel stays where it is.
        if (std::fmod(m_settings.GetAngle(), 360.0) == 0.0 &&
            m_settings.GetOutputSizeMode() != Proc::SettingsEffectRotate::OUTPUT_SIZE_CUSTOM && info.width != 0 &&
            info.height != 0)
            return;
        const double radians = m_settings.GetAngle() * M_PI / 180.0;
        const double cosine = std::cos(radians);
        const double sine = std::sin(radians);
        Conf::FrameInfo target = info;
        switch (m_settings.GetOutputSizeMode())
        {
        case Proc::SettingsEffectRotate::OUTPUT_SIZE_SAME:
            break;
        // The box around the turned frame: 400x300 at 30 degrees is 346.41 + 150 wide and 200 +
        // 259.81 high, which rounds up to 497x460.
        case Proc::SettingsEffectRotate::OUTPUT_SIZE_BOUNDING:
            // Within a hair of a whole number counts as that number, so that quarter turns keep sizes.
            target.width = std::uint32_t(std::ceil(std::abs(info.width * cosine) + std::abs(info.height * sine) - 1e-6));
            target.height = std::uint32_t(std::ceil(std::abs(info.width * sine) + std::abs(info.height * cosine) - 1e-6));
            break;
        case Proc::SettingsEffectRotate::OUTPUT_SIZE_CUSTOM:
            // Tested before the conversion, which would make a huge unsigned size of a negative
            // one.
            if (m_settings.GetWidth() <= 0 || m_settings.GetHeight() <= 0)
                RefuseGeometry("The rotation's output size is empty");
            target.width = std::uint32_t(m_settings.GetWidth());
            target.height = std::uint32_t(m_settings.GetHeight());
            break;
        default:
            RefuseGeometry("Unknown output size mode of the rotation");
        }
        // Placed after the switch to cover computed sizes as well; it also meets PlaneSampler's
        // need for a width and height above zero.
        if (info.width == 0 || info.height == 0 || target.width == 0 || target.height == 0)
            RefuseGeometry("The rotation needs a frame with pixels");

        boost::intrusive_ptr<Proc::IDataVideo> rotated = Proc::DataVideoFF::Create(frame->GetPixelFormat(), target);
        // The whole frame is coloured first; samples that fall inside the source then overwrite
        // it, and the rest stays as the border.
        rotated->Fill(m_settings.GetColor());
        const std::uint32_t bytes = description.GetPlanWidthSize(1, 0);
        const PlaneSampler sampler(static_cast<const Proc::IDataVideo&>(*frame).GetPlane(0), bytes, info.width,
                                   m_settings.GetBilinear());
        auto plane = rotated->GetPlane(0);
        // Halved as double, so an odd size turns about the middle of a pixel: a width of 5 has its
        // centre at 2.5.
        const double sourceX = info.width / 2.0;
        const double sourceY = info.height / 2.0;
        const double targetX = target.width / 2.0;
        const double targetY = target.height / 2.0;
        for (std::uint32_t y = 0; y < target.height; ++y)
        {
            std::uint8_t* row = plane.GetRow(y);
            const double dy = y + 0.5 - targetY;
            for (std::uint32_t x = 0; x < target.width; ++x)
            {
                // The inverse of a clockwise turn (y pointing down) maps the target back into the source.
                const double dx = x + 0.5 - targetX;
                // Walking over target pixels leaves no holes in the result. At 90 degrees from 4x2
                // to 2x4, target pixel (1, 0) has dx 0.5 and dy -1.5 and maps to (0.5, 0.5), so
                // the source's top left lands at the top right.
                sampler.Sample(sourceX + dx * cosine + dy * sine, sourceY - dx * sine + dy * cosine,
                               row + std::size_t(x) * bytes);
            }
        }
        rotated->SetTimeStamp(frame->GetTimeStamp());
        rotated->SetDuration(frame->GetDuration());
        frame = rotated;
    }
};

class PadEffect final : public GeometryEffect<Proc::SettingsEffectPad>
{
public:
    void Process(boost::intrusive_ptr<Proc::IDataVideo>& frame) override
    {
        if (!frame)
            return;
        const Proc::CropInfo& amounts = m_settings.GetAmounts();
        if (amounts.left == 0 && amounts.right == 0 && amounts.top == 0 && amounts.bottom == 0)
            return;
        const auto& description = PixFmtDescription::Find(frame->GetPixelFormat());
        // The copy below handles plane 0 only.
        if (description.GetPlanesCount() != 1 || (description.GetFlags() & PixFmtDescription::FLAG_PALETTE) != 0)
            RefuseGeometry("The pad takes single-plane pixel formats only");
        const Conf::FrameInfo info = frame->GetFrameInfo();
        // The sums are made in 64 bits so that the limit below sees the true size and not one
        // wrapped to 32 bits; only then are they narrowed.
        const std::uint64_t width = std::uint64_t(info.width) + amounts.left + amounts.right;
        const std::uint64_t height = std::uint64_t(info.height) + amounts.top + amounts.bottom;
        if (width > 0x7FFFFFFFu || height > 0x7FFFFFFFu)
            RefuseGeometry("The padded frame would be too large");
        Conf::FrameInfo target = info;
        target.width = std::uint32_t(width);
        target.height = std::uint32_t(height);
        boost::intrusive_ptr<Proc::IDataVideo> padded = Proc::DataVideoFF::Create(frame->GetPixelFormat(), target);
        padded->Fill(m_settings.GetColor());
        const std::uint32_t bytes = description.GetPlanWidthSize(1, 0);
        const auto from = static_cast<const Proc::IDataVideo&>(*frame).GetPlane(0);
        auto to = padded->GetPlane(0);
        const std::size_t rowBytes = std::size_t(info.width) * bytes;
        // Source row y goes to row y + top, starting left pixels in: a left amount of 10 with
        // 4-byte pixels starts at byte 40. Only the pixels are copied, so padding at the end of a
        // source row stays behind.
        for (std::uint32_t y = 0; y < info.height; ++y)
            std::memcpy(to.GetRow(y + amounts.top) + std::size_t(amounts.left) * bytes, from.GetRow(y), rowBytes);
        padded->SetTimeStamp(frame->GetTimeStamp());
        padded->SetDuration(frame->GetDuration());
        frame = padded;
    }
};
}

// Neither argument is used here or in the creators below, as the effects make their frames with
// Copy or DataVideoFF::Create.
boost::intrusive_ptr<Proc::IOneInputEffectVideo> CreateCropEffect(const boost::intrusive_ptr<const Proc::IEffectFactory>&,
                                                                  const boost::intrusive_ptr<const Proc::IFactoryDataVideo>&)
{
    return new CropEffect;
}

boost::intrusive_ptr<Proc::IOneInputEffectVideo> CreateFlipEffect(const boost::intrusive_ptr<const Proc::IEffectFactory>&,
                                                                  const boost::intrusive_ptr<const Proc::IFactoryDataVideo>&)
{
    return new FlipEffect;
}

boost::intrusive_ptr<Proc::IOneInputEffectVideo> CreateTransposeEffect(
    const boost::intrusive_ptr<const Proc::IEffectFactory>&, const boost::intrusive_ptr<const Proc::IFactoryDataVideo>&)
{
    return new TransposeEffect;
}

// Each call gives a separate effect with its own settings, so two rotations can run with different
// angles.
boost::intrusive_ptr<Proc::IOneInputEffectVideo> CreateRotateEffect(
    const boost::intrusive_ptr<const Proc::IEffectFactory>&, const boost::intrusive_ptr<const Proc::IFactoryDataVideo>&)
{
    return new RotateEffect;
}

boost::intrusive_ptr<Proc::IOneInputEffectVideo> CreatePadEffect(
    const boost::intrusive_ptr<const Proc::IEffectFactory>&, const boost::intrusive_ptr<const Proc::IFactoryDataVideo>&)
{
    // Until SetSettings is called, Process works with the settings as their default constructor
    // leaves them.
    return new PadEffect;
}
}
