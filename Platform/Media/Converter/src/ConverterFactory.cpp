/*
 * Chooses between encoding an export and copying the packets of its recording. When copying is
 * forbidden, the job is a plain VideoConversion. Otherwise the copy check decides: at once if its
 * answer is ready, else later through CopyDecidingConversion. Both ways go through the same
 * `decide` function, so the choice does not depend on how long the check takes.
 */
#include "Korvel/Rv/Converter/ConverterFactory.h"

#include "CopyDecidingConversion.h"
#include "CopySource.h"
#include "CopySourceCache.h"
#include "SmartCutConversion.h"
#include "VideoConversion.h"

#include <Korvel/Exception.h>
#include <Korvel/Rv/Project/Project.h>
#include <Korvel/Rv/UserSettings/ConvertationSettings.h>

#include <chrono>
#include <mutex>

namespace Korvel::Rv
{
// The constructor fills the first three members by position and leaves builderMutex to its
// initializer, so their order matters.
struct ConverterFactory::Impl
{
    std::shared_ptr<IProjectStreamsBuilder> streamsBuilder;
    std::shared_ptr<ConvertationSettings> settings;
    std::shared_ptr<Time::IClock> clock;
    // One mutex for all jobs of this factory, handed out with the streams builder they share.
    // Shared ownership lets a job outlive the factory.
    std::shared_ptr<std::mutex> builderMutex = std::make_shared<std::mutex>();
};

ConverterFactory::ConverterFactory(const std::shared_ptr<IProjectStreamsBuilder>& streamsBuilder,
                                   const std::shared_ptr<ConvertationSettings>& settings,
                                   const std::shared_ptr<Time::IClock>& clock)
    : m_impl(std::make_shared<Impl>(Impl{streamsBuilder, settings, clock}))
{
    if (!m_impl->streamsBuilder)
        boost::throw_exception(Korvel::AddStack(std::invalid_argument("No project streams builder")),
                               BOOST_CURRENT_LOCATION);
}

ConverterFactory::~ConverterFactory() = default;

// Velocopy when neither the request nor the settings (on by default) forbid it and the preset keeps
// a recording whose packets can be copied.
std::unique_ptr<IConversionJob> ConverterFactory::CreateVideoConversion(const ConvertationContext& context)
{
    // Missing settings count as enabled. `decide` dereferences the video part and its preset
    // without a check and relies on this test.
    const bool allowed = context.video && context.video->preset && !context.video->velocopyDisabled
                         && (!m_impl->settings || m_impl->settings->IsVelocopyEnabled());
    if (!allowed)
        return std::make_unique<Converting::VideoConversion>(context, m_impl->streamsBuilder, m_impl->builderMutex);
    std::shared_ptr<const IProject> project = context.video->project;
    if (!project)
        project = std::make_shared<Project>(context.source);
    // The export dialog has asked for the check already; the share roads ask here. Either way the
    // answer is awaited on the job's thread, never on the caller's.
    auto decide = [context, streamsBuilder = m_impl->streamsBuilder,
                   builderMutex = m_impl->builderMutex](const std::optional<Converting::CopySource>& source)
        -> std::unique_ptr<IConversionJob> {
        // May run on the job's thread after CreateVideoConversion has returned, hence the captured
        // copies. The encoding job is needed either way: returned as it is, or handed to
        // SmartCutConversion.
        auto encoding = std::make_unique<Converting::VideoConversion>(context, streamsBuilder, builderMutex);
        if (!source || !Converting::PresetKeepsSource(*context.video->preset, *source))
            return encoding;
        return std::make_unique<Converting::SmartCutConversion>(context, *source, std::move(encoding));
    };
    const Converting::CopySourceAnswer answer = Converting::RequestCopySource(project);
    // With the answer at hand the deciding job is returned itself and can name its acceleration
    // type from the start; the wrapper reports 0 until it has decided.
    if (answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        return decide(answer.get());
    return std::make_unique<Converting::CopyDecidingConversion>(answer, std::move(decide));
}
}
