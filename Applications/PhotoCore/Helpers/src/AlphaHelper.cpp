/*
 * Keeps a picture's alpha plane aside while an effect runs and puts it back afterwards. SaveAlpha
 * fills the kept plane and pixel format that RestoreAlpha and CropAlpha work from, so it has to
 * come first; with no plane kept, those two do nothing. Blend and GetAlphaInfo do not touch that
 * state: one draws a second picture over a frame, the other measures the alpha range of the
 * current undo picture.
 */
#include "AlphaPlanes.h"

#include <Korvel/PhotoCore/AlphaHelper.h>
#include <Korvel/PhotoCore/EffectApplier.h>

#include <Korvel/Proc/SettingsColorspaceConverter.h>
#include <Korvel/Proc/SettingsEffectAlphaExtractor.h>
#include <Korvel/Proc/SettingsEffectAlphaInserter.h>
#include <Korvel/Proc/SettingsEffectImageBlender.h>

#include <algorithm>

#include <glog/logging.h>

namespace Korvel::PhotoCore::Helpers
{
namespace
{
// Converts the frame in place to the one pixel format, uncovered pixels black.
void ConvertTo(boost::intrusive_ptr<Proc::IDataVideo>& frame, PixFmt format)
{
    Proc::SettingsColorspaceConverter converter({format}, true);
    converter.SetPadColor(0, 0, 0);
    CoreUtil::ApplyEffect(converter, frame, nullptr);
}

// Runs the alpha extractor on the frame with its output made by `frames`: the alpha plane as a
// GRAY8 frame, or null when the frame has none.
boost::intrusive_ptr<Proc::IDataVideo> Extract(const boost::intrusive_ptr<Proc::IDataVideo>& frame,
                                               const boost::intrusive_ptr<const Proc::IFactoryDataVideo>& frames)
{
    // The effect replaces this local pointer with its output, so the caller's pointer still names
    // the picture itself.
    boost::intrusive_ptr<Proc::IDataVideo> alpha = frame;
    const auto effect = Core::CoreManager::Instance()->GetEffectFactory()->CreateOneInputEffectVideo(
        Proc::SettingsEffectAlphaExtractor::CLASS_ID, Proc::ImplNames::DEFAULT, frames);
    effect->SetSettings(Proc::SettingsEffectAlphaExtractor());
    effect->Process(alpha);
    if (!alpha)
        VLOG(30) << "Alphachannel not found";
    return alpha;
}

// The lowest byte tells presence, the next the smallest value, the third the largest: alpha
// present with values 10 to 255 packs to 0xFF0A01.
std::uint32_t PackAlphaInfo(std::uint32_t present, std::uint32_t smallest, std::uint32_t largest)
{
    return present | smallest << 8 | largest << 16;
}
}

AlphaHelper::AlphaHelper(Core::PerformanceTimer& timer, const boost::intrusive_ptr<IPhotoCoreUndo>& undo)
    : ApplyEffectHelperBase(timer, undo)
{
}

boost::intrusive_ptr<Proc::IDataVideo> AlphaHelper::ExtractAlpha(
    const boost::intrusive_ptr<Proc::IDataVideo>& frame) const
{
    return Extract(frame, nullptr);
}

void AlphaHelper::InsertAlpha(boost::intrusive_ptr<Proc::IDataVideo>& frame,
                              const boost::intrusive_ptr<const Proc::IDataVideo>& alpha) const
{
    // The whole frame information must agree, not just the size; on a mismatch or a null pointer
    // the frame is left as it is.
    if (!frame || !alpha || frame->GetFrameInfo() != alpha->GetFrameInfo())
        return;
    CoreUtil::ApplyEffect(Proc::SettingsEffectAlphaInserter(), frame, alpha, nullptr);
}

void AlphaHelper::SaveAlpha(const boost::intrusive_ptr<Proc::IDataVideo>& frame)
{
    if (!frame)
        return;
    // The plane kept from an earlier call goes first, so that this one may take its memory. The
    // kept plane never leaves the helper, as the shared planes require.
    m_savedAlpha = nullptr;
    m_savedAlpha = Extract(frame, AlphaPlanes::Shared());
    // The format is noted even when no plane was found; RestoreAlpha tests the plane first, so it
    // is not used then.
    m_savedPixelFormat = static_cast<std::int32_t>(frame->GetPixelFormat());
}

void AlphaHelper::RestoreAlpha(boost::intrusive_ptr<Proc::IDataVideo>& frame) const
{
    if (!m_savedAlpha || !frame || frame->GetFrameInfo() != m_savedAlpha->GetFrameInfo())
        return;
    // The effect may have returned another pixel format. Converting back first means the alpha
    // goes into a frame of the format it was taken from.
    ConvertTo(frame, static_cast<PixFmt>(m_savedPixelFormat));
    InsertAlpha(frame, m_savedAlpha);
}

void AlphaHelper::Blend(boost::intrusive_ptr<Proc::IDataVideo>& frame, const boost::intrusive_ptr<const Proc::IDataVideo>& other,
                        int x, int y, int opacity) const
{
    // With equal formats there is nothing to convert, so a deep copy provides pixels that the
    // blend can draw on without changing the caller's picture.
    if (frame->GetPixelFormat() == other->GetPixelFormat())
        frame = frame->Copy(Proc::IDataVideo::COPY_DEEP);
    else
        ConvertTo(frame, other->GetPixelFormat());
    CoreUtil::ApplyEffect(Proc::SettingsEffectImageBlender(x, y, opacity, Proc::SettingsEffectImageBlender::BLEND_ALPHA_PER_PIXEL),
                          frame, other, nullptr);
}

void AlphaHelper::CropAlpha(const Proc::CropInfo& crop)
{
    if (!m_savedAlpha)
        return;
    // The right and bottom edges are exclusive: left 10 and right 110 give a width of 100.
    m_savedAlpha->Crop(crop.left, crop.top, crop.right - crop.left, crop.bottom - crop.top);
}

std::uint32_t AlphaHelper::GetAlphaInfo() const
{
    const boost::intrusive_ptr<const Proc::IDataVideo> alpha = ExtractAlpha(m_undo->GetVideo(NO_INDEX));
    // Without alpha the range is reported inside out, smallest 255 and largest 0, the same values
    // the scan below starts from.
    if (!alpha)
        return PackAlphaInfo(0, 255, 0);
    const auto plane = alpha->GetPlane(0);
    const std::uint32_t width = alpha->GetFrameInfo().width;
    std::uint8_t smallest = 255;
    std::uint8_t largest = 0;
    for (std::uint32_t y = 0; y < plane.GetRowCount(); ++y)
    {
        // Once both 0 and 255 have been seen, no further row can widen the range.
        if (largest == 255 && smallest == 0)
            break;
        const std::uint8_t* row = plane.GetRow(y);
        const auto [low, high] = std::minmax_element(row, row + width);
        smallest = std::min(smallest, *low);
        largest = std::max(largest, *high);
    }
    return PackAlphaInfo(1, smallest, largest);
}
}
