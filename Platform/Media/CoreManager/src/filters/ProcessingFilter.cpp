/*
 * Pulls each frame from the input and runs it through the stored effects in order, copying it at
 * most once. AddStep builds and configures an effect up front, so a step that cannot be made fails
 * there and not during reading. GetFormatCodec runs the same steps over the format description,
 * keeping it in line with the frames Read returns.
 */
#include "ProcessingFilter.h"

#include <Korvel/Exception.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/ProcException.h>
#include <Korvel/Proc/SettingsResizer.h>

#include <boost/throw_exception.hpp>

namespace Korvel::Core::Details
{
namespace
{
// Effects that leave their input as it is and hand on a new frame.
bool MakesANewFrame(const Proc::IOneInputEffectVideo& effect)
{
    return effect.GetSettingsBase().GetClassId() == Proc::SettingsResizer::CLASS_ID;
}
}

ProcessingFilter::ProcessingFilter(boost::intrusive_ptr<Proc::IStreamVideo> input,
                                   boost::intrusive_ptr<Proc::IEffectFactory> effects)
    : ForwardingStream<Proc::IProcessingFilter>(input), m_video(std::move(input)), m_effects(std::move(effects))
{
}

void ProcessingFilter::AddStep(const Proc::Settings& settings)
{
    auto effect = m_effects->CreateOneInputEffectVideo(settings.GetClassId(), Proc::ImplNames::DEFAULT);
    if (!effect)
        boost::throw_exception(Korvel::AddStack(Proc::ProcException("No effect " + settings.GetClassId() + "/"
                                                                    + Proc::ImplNames::DEFAULT)),
                               BOOST_CURRENT_LOCATION);
    // Configured before it is stored, so an effect that rejects its settings never joins the
    // chain.
    effect->SetSettings(settings);
    m_steps.push_back(std::move(effect));
}

boost::intrusive_ptr<Proc::IDataVideo> ProcessingFilter::Read()
{
    boost::intrusive_ptr<Proc::IDataVideo> frame = m_video->Read();
    if (!frame)
        return nullptr;
    SetPosition(frame->GetTimeStamp());
    bool own = false;
    for (const auto& step : m_steps)
    {
        const bool makesANewFrame = MakesANewFrame(*step);
        // Two in-place steps share one copy made before the first. With the resizer first no copy
        // is made, as its result already counts as this filter's own.
        if (!own && !makesANewFrame)
            frame = frame->Copy(Proc::IDataVideo::COPY_DEEP);
        step->Process(frame);
        own = true;
        // An effect may clear the frame; the remaining steps are then skipped and the caller gets
        // null.
        if (!frame)
            break;
    }
    return frame;
}

boost::intrusive_ptr<const Conf::IFormatCodecVideo> ProcessingFilter::GetFormatCodec() const
{
    const auto input = m_video->GetFormatCodec();
    if (!input || m_steps.empty())
        return input;
    // The steps change a clone, so the input's description stays as it was.
    auto output = input->Clone();
    for (const auto& step : m_steps)
        step->UpdateFormatCodec(output);
    return output;
}
}
