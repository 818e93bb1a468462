/*
 * Opens the files of a project and chains decoders, overlay and mixer into at most one video and
 * one audio stream, which Impl holds until the next project or reset. SetProject clears the old
 * streams, then Build opens the primary file, reads its description and adds the siblings it
 * finds. Errors are caught at two levels: a sibling that cannot be opened is left out with a
 * warning, while an error that reaches SetProject discards what was built so far. The getters hand
 * out counted references, so a stream taken by a caller outlives a reset.
 */
#include "Korvel/Rv/Project/MixedProjectStreamsBuilder.h"

#include "PipOverlay.h"
#include "RecordingFile.h"

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Vistrel/StreamDescription.h>

#include <boost/exception/diagnostic_information.hpp>
#include <glog/logging.h>

#include <optional>
#include <vector>

namespace Korvel::Rv
{
namespace
{
// The same level goes to each mixer input, so no stream is weighted above another.
constexpr int UNITY_LEVEL = 100;

using AudioStreams = std::vector<boost::intrusive_ptr<Korvel::Proc::IStreamAudio>>;

// The described picture-in-picture video, when there is one.
std::optional<Korvel::Vistrel::StreamInfo> PipVideoInfo(const std::vector<Korvel::Vistrel::StreamInfo>& infos)
{
    // The first matching entry wins; later ones are not looked at.
    for (const auto& info : infos)
        if (info.type == Korvel::Vistrel::StreamDescription::STREAM_VIDEO
            && info.group == Korvel::Vistrel::StreamDescription::GROUP_PIP)
            return info;
    return std::nullopt;
}

// The sibling file of `group`, opened; nothing when it does not exist or cannot be read.
std::optional<ProjectStreams::RecordingFile> OpenSibling(const IProject& project, const std::string& group)
{
    const Korvel::ioPath path = project.GetOutputFile(Korvel::MEDIA_TYPE_VIDEO, group).path;
    // A group whose path is the project file itself is no sibling: opening it would mix the
    // recording with itself.
    if (path == project.GetFilePath() || !path.exists())
        return std::nullopt;
    try
    {
        return ProjectStreams::RecordingFile(path);
    }
    catch (...)
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": the " << group << " file " << path.utf8string()
                     << " is left out: " << boost::current_exception_diagnostic_information();
        return std::nullopt;
    }
}

void Append(AudioStreams& all, AudioStreams more)
{
    all.insert(all.end(), more.begin(), more.end());
}

boost::intrusive_ptr<Korvel::Proc::IStreamAudio> MixAudio(const AudioStreams& streams)
{
    if (streams.empty())
        return nullptr;
    if (streams.size() == 1)
        return streams.front();
    auto mixer = Korvel::Core::CoreManager::Instance().GetFilterFactory()->CreateAudioMixer(
        Korvel::Proc::ImplNames::DEFAULT);
    for (const auto& stream : streams)
        mixer->AddInput(stream, UNITY_LEVEL);
    return mixer;
}
}

struct MixedProjectStreamsBuilder::Impl
{
    boost::intrusive_ptr<Korvel::Proc::IStreamVideo> video;
    boost::intrusive_ptr<Korvel::Proc::IStreamAudio> audio;

    // The RecordingFile objects live only for this call; what remains are the streams made from
    // them.
    void Build(const IProject& project)
    {
        ProjectStreams::RecordingFile primary(project.GetOutputFile(Korvel::MEDIA_TYPE_VIDEO, "primary").path);
        const auto infos = Korvel::Vistrel::StreamDescription::Read(primary.GetFormatFile());
        // Without a description the siblings are not even looked for, though they may exist on
        // disk.
        if (infos.empty())
        {
            video = primary.DecodeFirstVideo();
            audio = primary.DecodeFirstAudio();
            return;
        }

        video = primary.DecodeFirstVideo();
        AudioStreams audioStreams = primary.DecodeAllAudio();
        if (auto pip = OpenSibling(project, "pip"))
        {
            auto pipVideo = pip->DecodeFirstVideo();
            if (video && pipVideo)
            {
                // If the description has no picture-in-picture entry, a default StreamInfo
                // supplies the values, and OverlayPip replaces a scale that is too small.
                const auto pipInfo = PipVideoInfo(infos).value_or(Korvel::Vistrel::StreamInfo());
                video = ProjectStreams::OverlayPip(video, pipVideo, pipInfo.pip_scale, pipInfo.pip_position);
            }
            else if (!video)
            {
                // With no main video the picture-in-picture video is used alone at its own size.
                // If that is null too, video stays null.
                video = pipVideo;
            }
            // Outside the branches above, so the sibling's sound is mixed in even when it has no
            // picture.
            Append(audioStreams, pip->DecodeAllAudio());
        }
        if (auto other = OpenSibling(project, "other"))
            Append(audioStreams, other->DecodeAllAudio());
        audio = MixAudio(audioStreams);
    }
};

MixedProjectStreamsBuilder::MixedProjectStreamsBuilder() : m_impl(new Impl)
{
}

// Defaulted here, where Impl is complete, because destroying the owning pointer needs the full
// type.
MixedProjectStreamsBuilder::~MixedProjectStreamsBuilder() = default;

void MixedProjectStreamsBuilder::SetProject(std::shared_ptr<const IProject> project)
{
    // Done first, so that the early returns below leave null streams and not those of the previous
    // project.
    Reset();
    if (!project)
        return;
    const Korvel::ioPath path = project->GetFilePath();
    if (!path.exists())
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": the project file " << path.utf8string() << " does not exist";
        return;
    }
    try
    {
        m_impl->Build(*project);
    }
    catch (...)
    {
        // Build stores the video before the audio is ready, so an error in between would leave a
        // picture without sound. Clearing both makes the result all or nothing.
        Reset();
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": the streams of " << path.utf8string()
                   << " cannot be built: " << boost::current_exception_diagnostic_information();
    }
}

void MixedProjectStreamsBuilder::Reset()
{
    m_impl->video.reset();
    m_impl->audio.reset();
}

boost::intrusive_ptr<Korvel::Proc::IStreamVideo> MixedProjectStreamsBuilder::GetVideoStream() const
{
    return m_impl->video;
}

boost::intrusive_ptr<Korvel::Proc::IStreamAudio> MixedProjectStreamsBuilder::GetAudioStream() const
{
    return m_impl->audio;
}
}
