/*
 * Brings up the media core in a fixed order: tracker, initialisation, codec policies,
 * multithreading. Each policy is built in layers, with defaults first, then the fixed flags, then
 * the stored choices, so a later layer can override an earlier one.
 */
#include "Vistrel/InitializeCoreManager.h"

#include "Vistrel/ApplicationTrackerAdapters.h"

#include "Korvel/App/CodecPolicyController.h"
#include "Korvel/App/ISettingsManager.h"
#include "Korvel/Conf/IFormatCodecAudio.h"
#include "Korvel/Conf/IFormatCodecVideo.h"
#include "Korvel/Core/CoreManager.h"
#include "Korvel/Proc/ImplNames.h"
#include "Korvel/Proc/PolicyDefault.h"
#include "Korvel/Tracking/CoreTracker.h"

#include <glog/logging.h>

namespace Korvel::Rv
{
void InitializeCoreManager(std::shared_ptr<App::ISettingsManager> store, std::shared_ptr<Tracking::IRvTracker> tracker)
{
    using Korvel::Conf::IFormatCodecAudio;
    using Korvel::Conf::IFormatCodecVideo;
    using Korvel::Proc::ImplNames;

    LOG(INFO) << "Initializing the core...";
    Core::CoreManager& core = Core::CoreManager::Instance();

    // The adapter takes a weak pointer made from `tracker`, so the core's hold on the adapter does
    // not prolong the tracker's life. The adapter itself is freed by its own Release() when the
    // last intrusive pointer goes.
    boost::intrusive_ptr<Korvel::Tracking::IApplicationTracker> adapter(
        new Tracking::ApplicationTrackerWeakAdapter(tracker));
    boost::intrusive_ptr<Korvel::Proc::ICoreTracker> coreTracker(new Korvel::Tracking::CoreTracker(adapter));
    core.Initialize(std::function<void()>(), Core::CoreManager::PluginConfiguration(), coreTracker);
    // Blocks the calling thread; the policies and the codec factory below are used on a core that
    // has finished starting.
    core.WaitUntilInitialized();

    const auto decoderPolicy = Korvel::Proc::PolicyDefault::CreateDecoderPolicy();
    const auto encoderPolicy = Korvel::Proc::PolicyDefault::CreateEncoderPolicy();
    decoderPolicy->SetFlag(IFormatCodecVideo::CODEC_ID_H264, ImplNames::MEDIA_FOUNDATION, false);
    encoderPolicy->SetFlag(IFormatCodecVideo::CODEC_ID_H264, ImplNames::MEDIA_FOUNDATION, false);
    encoderPolicy->SetFlag(IFormatCodecAudio::CODEC_ID_AC3, ImplNames::FFMPEG, true);

    if (store)
    {
        App::CodecPolicyController::LoadFromSettings(decoderPolicy, App::CodecPolicyController::PREFIX_DECODER, *store);
        App::CodecPolicyController::LoadFromSettings(encoderPolicy, App::CodecPolicyController::PREFIX_ENCODER, *store);
    }

    core.SetDecoderPolicy(decoderPolicy);
    core.SetEncoderPolicy(encoderPolicy);

    // The stored choices may have changed the H.264 flags set above, so H.264 is looked at again
    // once both policies are installed. Decoder and encoder are checked separately.
    const auto codecs = core.GetCodecFactory();
    if (codecs->GetDecoderImpls(IFormatCodecVideo::CODEC_ID_H264, false, true).empty())
        decoderPolicy->SetFlag(IFormatCodecVideo::CODEC_ID_H264, ImplNames::MEDIA_FOUNDATION, false);
    if (codecs->GetEncoderImpls(IFormatCodecVideo::CODEC_ID_H264, false, true).empty())
        encoderPolicy->SetFlag(IFormatCodecVideo::CODEC_ID_H264, ImplNames::MEDIA_FOUNDATION, false);

    core.GetComputingResourceManager()->SetMultithreading(true);
    LOG(INFO) << "Core initialized";
}
}
