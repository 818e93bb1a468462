// Class ids and texts of the settings classes. Texts that must be equal (IResize::CLASS_ID and
// SettingsResizer::CLASS_ID ...) are written twice on purpose: each constant is initialised from
// a literal, never from another static.

#include <Korvel/Proc/IFilterFrameRate.h>
#include <Korvel/Proc/IFilterResample.h>
#include <Korvel/Proc/IFilterResize.h>
#include <Korvel/Proc/IResample.h>
#include <Korvel/Proc/IResize.h>
#include <Korvel/Proc/SettingsEffectTranspose.h>
#include <Korvel/Proc/SettingsFilterAudioVolume.h>
#include <Korvel/Proc/SettingsFilterCutController.h>
#include <Korvel/Proc/SettingsFilterFrameRate.h>
#include <Korvel/Proc/SettingsFilterResample.h>
#include <Korvel/Proc/SettingsFilterVideoMixer.h>
#include <Korvel/Proc/SettingsFrameDownloader.h>
#include <Korvel/Proc/SettingsFrameUploader.h>
#include <Korvel/Proc/SettingsParser.h>
#include <Korvel/Proc/SettingsResizer.h>

namespace Korvel::Proc
{
const std::string SettingsResizer::CLASS_ID = "RESIZER_S";
const std::string IResize::CLASS_ID = "RESIZER_S";
const std::string IFilterResize::CLASS_ID = "FILTER_RESIZE";

const std::string SettingsFilterResample::CLASS_ID = "FILTER_RESAMPLE_S";
const std::string IFilterResample::CLASS_ID = "FILTER_RESAMPLE_S";
const std::string IResample::CLASS_ID = "RESAMPLE";

const std::string SettingsFilterFrameRate::CLASS_ID = "FILTER_FRAME_RATE_S";
const std::string SettingsFrameUploader::CLASS_ID = "FRAME_UPLOADER_S";
const std::string SettingsFrameDownloader::CLASS_ID = "FRAME_DOWNLOADER_S";
const std::string IFilterFrameRate::CLASS_ID = "FILTER_FRAME_RATE_S";
const boost::rational<long long> SettingsFilterFrameRate::MARK_USE_ORIGINAL_FRAMERATE(-1, 1);

const std::string SettingsFilterVideoMixer::CLASS_ID = "FILTER_VIDEO_MIXER_S";
const std::string SettingsFilterAudioVolume::CLASS_ID = "FILTER_AUDIO_VOLUME_S";
const std::string SettingsParser::CLASS_ID = "PARSER_S";
const std::string SettingsFilterCutController::CLASS_ID = "FILTER_CUT_CONTROLLER_S";
const std::string SettingsEffectTranspose::CLASS_ID = "EFFECT_TRANSPOSE_S";

const std::string IResize::FRAME_SIZE_MODE = "frame_size_mode";
const std::string IResize::MODE = "mode";
const std::string IResize::FRAME_SIZE_ORIGINAL = "original";
const std::string IResize::FRAME_SIZE_HALF_ORIGINAL = "half_original";
const std::string IResize::FRAME_SIZE_QUARTER_ORIGINAL = "quarter_original";
const std::string IResize::FRAME_SIZE_CUSTOM_SCALE = "custom_scale";
const std::string IResize::FRAME_SIZE_CUSTOM = "custom";
const std::string IResize::MODE_AUTO = "auto";
const std::string IResize::MODE_STRETCH = "stretch";
const std::string IResize::MODE_SMART_FIT = "smart_fit";
const std::string IResize::MODE_UP_TO = "up_to";
const std::string IResize::MODE_EXACT = "exact";
const std::string IResize::MODE_FILL = "fill";
}
