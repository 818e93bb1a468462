/*
 * Shrinks frames from high-density screens to the size of the capture area in its own units.
 * SetSettings prepares the resizer for the area, Read applies it to frames that are too wide, and
 * GetFormatCodec passes the inner format through the same resizer. SetSettings therefore has to
 * come before the first Read. Without a resizer, frames and format pass through unchanged.
 */
#include "Capture/Screen/VideoCaptureSourceWithRetinaDownscale.h"

#include "Korvel/Core/CoreManager.h"
#include "Korvel/Proc/ImplNames.h"
#include "Korvel/Proc/SettingsResizer.h"

#include <boost/exception/diagnostic_information.hpp>

#include <glog/logging.h>

namespace Korvel::Rv
{
VideoCaptureSourceWithRetinaDownscale::VideoCaptureSourceWithRetinaDownscale(
    const boost::intrusive_ptr<IVideoCaptureSource>& inner)
    : VideoSourceDecorator(inner)
{
    // A failure is logged and not passed on, so capture can still run, with frames in their full
    // size.
    try
    {
        m_resizer = Korvel::Core::CoreManager::Instance()->GetEffectFactory()->CreateOneInputEffectVideo(
            Korvel::Proc::SettingsResizer::CLASS_ID, Korvel::Proc::ImplNames::DEFAULT);
    }
    catch (...)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << "Failed to create resizer!";
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << boost::current_exception_diagnostic_information();
        m_resizer = nullptr;
    }
}

// Takes a ready resizer; a null one turns the downscaling off.
VideoCaptureSourceWithRetinaDownscale::VideoCaptureSourceWithRetinaDownscale(
    const boost::intrusive_ptr<IVideoCaptureSource>& inner, boost::intrusive_ptr<Korvel::Proc::IOneInputEffectVideo> resizer)
    : VideoSourceDecorator(inner), m_resizer(std::move(resizer))
{
}

void VideoCaptureSourceWithRetinaDownscale::SetSettings(const CaptureSettings& settings, const Provider& provider)
{
    Inner()->SetSettings(settings, provider);
    if (!m_resizer)
        return;
    const QRect& area = provider.captureArea;
    // QRect's right() and bottom() are the last pixels inside, hence the + 1: from 0 to 1279 makes
    // a width of 1280.
    const Korvel::Proc::SettingsResizer resize(Korvel::Proc::SettingsResizer::FRAME_SIZE_CUSTOM,
                                               Korvel::Proc::SettingsResizer::MODE_EXACT,
                                               static_cast<std::uint32_t>(area.right() - area.left() + 1),
                                               static_cast<std::uint32_t>(area.bottom() - area.top() + 1), 1, 1);
    m_resizer->SetSettings(resize);
}

boost::intrusive_ptr<Korvel::Proc::IDataVideo> VideoCaptureSourceWithRetinaDownscale::Read()
{
    boost::intrusive_ptr<Korvel::Proc::IDataVideo> frame = Inner()->Read();
    if (!frame || !m_resizer)
        return frame;
    const QRect area = GetProvider().captureArea;
    const auto areaWidth = static_cast<std::uint32_t>(area.right() - area.left() + 1);
    // Only the width decides. For an area 1280 wide, a frame of 2560 is resized, while one of 1280
    // skips the work.
    if (frame->GetFrameInfo().width > areaWidth)
        m_resizer->Process(frame);
    return frame;
}

// Replaces the inner source's factor, since a resized frame has one pixel per unit of the area.
double VideoCaptureSourceWithRetinaDownscale::GetScaleFactor() const
{
    return 1.0;
}

boost::intrusive_ptr<const Korvel::Conf::IFormatCodecVideo> VideoCaptureSourceWithRetinaDownscale::GetFormatCodec() const
{
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodecVideo> inner = Inner()->GetFormatCodec();
    if (!inner || !m_resizer)
        return inner;
    // The inner format is const, so the resizer updates a clone.
    boost::intrusive_ptr<Korvel::Conf::IFormatCodecVideo> format = inner->Clone();
    m_resizer->UpdateFormatCodec(format);
    return format;
}
}
