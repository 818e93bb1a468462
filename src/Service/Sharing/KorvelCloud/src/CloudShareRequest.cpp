/*
 * Turns a source file and the user's settings into the conversion request that the sharing manager
 * hands out before an upload. The screenshot path reads just the settings. The recording path
 * first loads the source into the shared project manager, then points the streams builder at that
 * project, and then adapts a copy of the stored preset to it. Both paths name the target after the
 * source's stem, so source and target can turn out to be the same file.
 */
#include "CloudShareRequest.h"

#include <Korvel/ClientAPI/PresetStorage.h>
#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Proc/IResize.h>
#include <Korvel/Rv/ConvertationSettings/IConvertationSettingsController.h>
#include <Korvel/Rv/Project/IProjectStreamsBuilder.h>
#include <Korvel/Rv/Project/ProjectManager.h>
#include <Korvel/Rv/UserSettings/ConvertationSettings.h>
#include <Korvel/Rv/UserSettings/PathsSettings.h>
#include <MultiMedia/PresetAccessor.h>
#include <MultiMedia/PresetMutator.h>

#include <stdexcept>

namespace Korvel::Rv::Service::Sharing::KorvelCloud
{
namespace
{
const char DEFAULT_PRESET_ID[] = "mp4_h_264";

Korvel::ioPath TargetIn(const QString& folder, const Korvel::ioPath& source, const std::string& extension)
{
    // With the extension "mp4", a source named clip.mkv becomes clip.mp4 in the folder. Nothing
    // here checks whether that name is taken; the manager notes this before it asks for the
    // conversion.
    return Korvel::ioPath(folder.toStdString()) / (source.stem().utf8string() + "." + extension);
}

Proc::Size FrameSizeOf(IProjectStreamsBuilder& streams)
{
    const auto video = streams.GetVideoStream();
    // A project without a readable video stream gives a default-constructed size instead of an
    // exception.
    if (!video || !video->GetFormatCodec())
        return {};
    const Conf::FrameInfo info = video->GetFormatCodec()->GetFrameInfo();
    return {static_cast<std::uint32_t>(info.width), static_cast<std::uint32_t>(info.height)};
}
}

CloudShareRequest::CloudShareRequest(ProjectManager& projects, PathsSettings& paths, ConvertationSettings& convertation,
                                     IConvertationSettingsController& controller, IProjectStreamsBuilder& streams)
    : m_projects(projects), m_paths(paths), m_convertation(convertation), m_controller(controller), m_streams(streams)
{
}

ConvertationContext CloudShareRequest::ForImage(const Korvel::ioPath& source) const
{
    const std::string extension = m_paths.GetScreenshotsFileExt().toStdString();
    ConvertationContext context;
    context.source = source;
    context.photo.emplace();
    context.photo->format = extension;
    // The comparison ignores case, so "JPG" takes the user's quality as well. A format such as
    // "png" gets -1.
    context.photo->quality =
        QString::fromStdString(extension).compare(QLatin1String("jpg"), Qt::CaseInsensitive) == 0
            ? m_convertation.GetScreenshotQuality()
            : -1;
    context.target = TargetIn(m_paths.GetScreenshotsFolderPath(), source, extension);
    return context;
}

ConvertationContext CloudShareRequest::ForVideo(const Korvel::ioPath& source,
                                                const AbstractSharingManager::CutIntervals& cuts) const
{
    // Loading comes first: the streams builder and the returned context both take the current
    // project from here.
    m_projects.LoadProject(source);
    const auto storage = m_controller.GetPresetStorage();
    const auto stored = storage ? storage->GetPreset(DEFAULT_PRESET_ID) : nullptr;
    // ShareFile catches this, logs it and cancels the share.
    if (!stored)
        throw std::runtime_error(std::string("no export preset ") + DEFAULT_PRESET_ID);

    m_streams.SetProject(m_projects.GetCurrentProject());
    MultiMedia::PresetMutator mutator;
    mutator.SetPreset(stored);
    const MultiMedia::PresetAccessor accessor(stored);
    // A preset without a video part, or without an audio part below, keeps that part untouched.
    if (accessor.IsVideoAvailable())
    {
        MultiMedia::IPresetMutator::VideoSettings video;
        video.frameSizeMode = Proc::IResize::FRAME_SIZE_ORIGINAL;
        video.resolution = FrameSizeOf(m_streams);
        video.resizeMode = Proc::IResize::MODE_AUTO;
        video.fps = boost::rational<long long>(0, 1);
        mutator.Mutate(video);
    }
    if (accessor.IsAudioAvailable())
    {
        MultiMedia::IPresetMutator::AudioSettings audio;
        audio.sampleRate = -1.0;
        audio.layout = Conf::IFormatCodecAudio::TAG_CH_LAYOUT_UNKNOWN;
        mutator.Mutate(audio);
    }
    // Fetched after both changes; the target's extension comes from this same preset, so the file
    // name and the export format agree.
    const boost::intrusive_ptr<Conf::IPreset> preset = mutator.GetPreset();

    ConvertationContext context;
    context.source = source;
    context.video.emplace();
    context.video->cuts = cuts;
    context.video->project = m_projects.GetCurrentProject();
    context.video->preset = preset;
    context.target = TargetIn(m_paths.GetResultsFolderPath(), source, preset->GetFileExtension());
    return context;
}
}
