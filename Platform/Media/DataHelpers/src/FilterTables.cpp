// Allowed values of the frame-rate, resize and resample filters.

#include "DataHelper.h"
#include "Tables.h"

#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Conf/PropertyConstraints.h>
#include <Korvel/Proc/IFilterFrameRate.h>
#include <Korvel/Proc/IFilterResample.h>
#include <Korvel/Proc/IFilterResize.h>
#include <Korvel/Proc/IResample.h>
#include <Korvel/Proc/IResize.h>
#include <Korvel/Proc/SettingsFilterFrameRate.h>

namespace Korvel::Conf::Details
{
namespace
{
boost::intrusive_ptr<IDataHelper> FrameRateHelper()
{
    std::vector<ValueListConstraint::Entry> entries;
    for (const auto& [name, rate] : GetNamedFrameRates())
        entries.push_back({name, Core::Property(name, rate)});

    Core::Property settings(Proc::IFilterFrameRate::CLASS_ID);
    settings.SetChildT(IFormatCodecVideo::TAG_FPS, Proc::SettingsFilterFrameRate::MARK_USE_ORIGINAL_FRAMERATE);
    IDataHelper::Constraints constraints;
    constraints[IFormatCodecVideo::TAG_FPS] = new ValueListConstraint(std::move(entries));
    return new DataHelper(std::move(settings), std::move(constraints));
}

boost::intrusive_ptr<IDataHelper> ResizeHelper()
{
    using Proc::IResize;
    IDataHelper::Constraints constraints;
    constraints[JoinPath(IResize::CLASS_ID, IResize::MODE)] = ValueListConstraint::FromTexts(
        {IResize::MODE_AUTO, IResize::MODE_STRETCH, IResize::MODE_SMART_FIT, IResize::MODE_UP_TO, IResize::MODE_EXACT,
         IResize::MODE_FILL});
    constraints[JoinPath(IResize::CLASS_ID, IResize::FRAME_SIZE_MODE)] = ValueListConstraint::FromTexts(
        {IResize::FRAME_SIZE_ORIGINAL, IResize::FRAME_SIZE_HALF_ORIGINAL, IResize::FRAME_SIZE_QUARTER_ORIGINAL,
         IResize::FRAME_SIZE_CUSTOM_SCALE, IResize::FRAME_SIZE_CUSTOM});
    constraints[JoinPath(IResize::CLASS_ID, IFormatCodecVideo::TAG_WIDTH)] = RangeConstraint::Integer(16, 8192, 2);
    constraints[JoinPath(IResize::CLASS_ID, IFormatCodecVideo::TAG_HEIGHT)] = RangeConstraint::Integer(16, 8192, 2);
    return new DataHelper(Proc::IFilterResize::Settings2Property(Proc::SettingsResizer()), std::move(constraints));
}

boost::intrusive_ptr<IDataHelper> ResampleHelper()
{
    using Proc::IResample;
    Core::Property settings(Proc::IFilterResample::CLASS_ID);
    Core::Property& resample = settings.SetChild(IResample::CLASS_ID);
    resample.SetChildT(IFormatCodecAudio::TAG_SAMPLE_RATE, std::int64_t(-1));
    resample.SetChildT(IFormatCodecAudio::TAG_LAYOUT, IFormatCodecAudio::TAG_CH_LAYOUT_UNKNOWN);

    IDataHelper::Constraints constraints;
    constraints[JoinPath(IResample::CLASS_ID, IFormatCodecAudio::TAG_SAMPLE_RATE)]
        = ValueListConstraint::FromIntegers(GetSampleRates());
    constraints[JoinPath(IResample::CLASS_ID, IFormatCodecAudio::TAG_LAYOUT)]
        = ValueListConstraint::FromTexts(GetChannelLayoutNames());
    return new DataHelper(std::move(settings), std::move(constraints));
}
}

std::string JoinPath(const std::string& first, const std::string& second)
{
    return first + Core::Property::SEPARATOR + second;
}

const std::vector<std::pair<std::string, Core::Property::Rational>>& GetNamedFrameRates()
{
    using Rational = Core::Property::Rational;
    static const std::vector<std::pair<std::string, Rational>> rates{
        {"5", Rational(5, 1)},   {"10", Rational(10, 1)}, {"15", Rational(15, 1)},
        {"24", Rational(24, 1)}, {"25", Rational(25, 1)}, {"29.97", Rational(30000, 1001)},
        {"30", Rational(30, 1)}, {"50", Rational(50, 1)}, {"60", Rational(60, 1)}};
    return rates;
}

boost::intrusive_ptr<IDataHelper> CreateFilterHelper(const std::string& classId)
{
    if (classId == Proc::IFilterFrameRate::CLASS_ID)
        return FrameRateHelper();
    if (classId == Proc::IFilterResize::CLASS_ID)
        return ResizeHelper();
    if (classId == Proc::IFilterResample::CLASS_ID)
        return ResampleHelper();
    return nullptr;
}
}
