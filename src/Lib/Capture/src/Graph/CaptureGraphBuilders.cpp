/*
 * Three ways of dividing the capture inputs into media groups: all in one, by role, or one per
 * input. Each BuildCaptureGraph validates the inputs, clears the old graph and lets its Impl do
 * the division. The Impl collects the records in a local list through CreateMedia, completes them
 * with CreateMuxers and registers them last, so a failure in either leaves the builder empty
 * rather than half filled.
 */
#include "Capture/Graph/CaptureGraphBuilders.h"

#include "Capture/Camera/WebcamMicrophonePairing.h"
#include "Korvel/NotNull.h"

#include <algorithm>
#include <optional>

namespace Korvel::Rv
{
namespace
{

// Tests one bit of the type, so it covers all device types that contain it, system sound and
// microphones alike.
bool IsAudio(const Provider& provider)
{
    return (provider.type & kAudioDeviceTypeBit) != 0;
}

bool IsVideo(const Provider& provider)
{
    return (provider.type & kVideoDeviceTypeBit) != 0;
}

// Audio inputs to one list, the other video inputs to another, in input order.
void SplitInputs(const std::vector<Provider>& providers, std::vector<Provider>& video, std::vector<Provider>& audio)
{
    for (const Provider& provider : providers)
    {
        // Audio is tested first: a type with both bits counts as sound only, and one with neither
        // bit goes to no list.
        if (IsAudio(provider))
            audio.push_back(provider);
        else if (IsVideo(provider))
            video.push_back(provider);
    }
}

// Removes all entries equal to the provider, not just the first. The provider must not refer to an
// element of the list, because the removal moves elements while still comparing with it.
void RemoveEqual(std::vector<Provider>& list, const Provider& provider)
{
    list.erase(std::remove(list.begin(), list.end(), provider), list.end());
}

std::vector<Provider> AsList(const std::optional<Provider>& provider)
{
    return provider ? std::vector<Provider>{*provider} : std::vector<Provider>{};
}
}

// Mixed: one "primary" group of every picture and every sound.
struct MixStreamCaptureGraphBuilder::Impl
{
    Korvel::NotNull<std::shared_ptr<MediaCreator>> mediaCreator;

    void CreateStreams(MixStreamCaptureGraphBuilder& builder, const Context& context)
    {
        std::vector<Provider> video;
        std::vector<Provider> audio;
        SplitInputs(context.providers, video, audio);
        MediaCreator::MediaList media;
        mediaCreator->CreateMedia(media, context.project, "primary", video, audio, context.sourceContext);
        mediaCreator->CreateMuxers(media);
        builder.RegisterMedia(media, context.events);
    }
};

MixStreamCaptureGraphBuilder::MixStreamCaptureGraphBuilder(const std::shared_ptr<MediaCreator>& mediaCreator)
    : m_impl(Korvel::UniquePtr<Impl>(new Impl{mediaCreator}))
{
}

// Defined here because Impl is complete only in this file, and destroying the owned object needs
// the complete type.
MixStreamCaptureGraphBuilder::~MixStreamCaptureGraphBuilder() = default;

void MixStreamCaptureGraphBuilder::BuildCaptureGraph(const Context& context)
{
    // Validation comes before Cleanup, so rejected inputs leave the previous graph in place.
    ValidateProviders(context.providers);
    Cleanup();
    m_impl->CreateStreams(*this, context);
}

// Separate groups: main picture with system sound, camera with its microphone, other sound.
struct QuorStreamCaptureGraphBuilder::Impl
{
    Korvel::NotNull<std::shared_ptr<MediaCreator>> mediaCreator;

    bool IsMicrophoneFromWebcam(const Provider& microphone, const Provider& camera) const
    {
        // The qualified name is required: inside this member the plain name would find the member
        // itself and recurse without end.
        return Korvel::Rv::IsMicrophoneFromWebcam(microphone, camera);
    }

    // Example: screen, webcam, system sound, the webcam's microphone and a second microphone give
    // primary = screen with system sound, pip = webcam with its microphone, and other = the second
    // microphone.
    void CreateStreams(QuorStreamCaptureGraphBuilder& builder, const Context& context)
    {
        std::vector<Provider> video;
        std::vector<Provider> audio;
        SplitInputs(context.providers, video, audio);

        std::optional<Provider> primaryVideo;
        std::optional<Provider> pipVideo;
        if (!video.empty())
        {
            // The first picture in input order becomes the main one, whatever its type. A webcam
            // as the only picture is therefore primary, pip stays empty and the webcam's
            // microphone goes to the other sound.
            primaryVideo = video.front();
            // Takes repeated entries out as well, so the same device can not also become the pip
            // picture.
            RemoveEqual(video, *primaryVideo);
        }
        if (!video.empty())
        {
            pipVideo = video.front();
            RemoveEqual(video, *pipVideo);
        }

        std::vector<Provider> primaryAudio;
        std::vector<Provider> pipAudio;
        std::vector<Provider> otherAudio;
        // System sound goes to the main group even when there is no picture. The test for a
        // missing pipVideo must stay ahead of the microphone test, which dereferences it.
        while (!audio.empty())
        {
            // A copy, not a reference, because RemoveEqual below changes the list this element
            // lives in.
            const Provider input = audio.front();
            if (input.type == SystemAudio)
                primaryAudio.push_back(input);
            else if (!pipVideo)
                otherAudio.push_back(input);
            else if (input.type == InputDevice && pipVideo->type == WebCamera && IsMicrophoneFromWebcam(input, *pipVideo))
                pipAudio.push_back(input);
            else
                otherAudio.push_back(input);
            // Removes at least the entry just handled, so the loop ends, and an input listed twice
            // is sorted in only once.
            RemoveEqual(audio, input);
        }

        MediaCreator::MediaList media;
        // CreateMedia is called for all three groups, even when the lists of a group are empty.
        mediaCreator->CreateMedia(media, context.project, "primary", AsList(primaryVideo), primaryAudio,
                                  context.sourceContext);
        mediaCreator->CreateMedia(media, context.project, "pip", AsList(pipVideo), pipAudio, context.sourceContext);
        mediaCreator->CreateMedia(media, context.project, "other", {}, otherAudio, context.sourceContext);
        // Runs once, after the last group has been added and before RegisterMedia, which reads the
        // muxer of each record.
        mediaCreator->CreateMuxers(media);
        builder.RegisterMedia(media, context.events);
    }
};

QuorStreamCaptureGraphBuilder::QuorStreamCaptureGraphBuilder(const std::shared_ptr<MediaCreator>& mediaCreator)
    : m_impl(Korvel::UniquePtr<Impl>(new Impl{mediaCreator}))
{
}

QuorStreamCaptureGraphBuilder::~QuorStreamCaptureGraphBuilder() = default;

void QuorStreamCaptureGraphBuilder::BuildCaptureGraph(const Context& context)
{
    ValidateProviders(context.providers);
    Cleanup();
    m_impl->CreateStreams(*this, context);
}

// One file per input.
struct SeparateStreamCaptureGraphBuilder::Impl
{
    Korvel::NotNull<std::shared_ptr<MediaCreator>> mediaCreator;

    void CreateStreams(SeparateStreamCaptureGraphBuilder& builder, const Context& context)
    {
        MediaCreator::MediaList media;
        for (const Provider& provider : context.providers)
        {
            // Video is tested first here, so a type with both bits is recorded as a picture,
            // unlike in SplitInputs. Repeated inputs are not merged: a provider listed twice leads
            // to two CreateMedia calls.
            if (IsVideo(provider))
                mediaCreator->CreateMedia(media, context.project, "", {provider}, {}, context.sourceContext);
            else if (IsAudio(provider))
                mediaCreator->CreateMedia(media, context.project, "", {}, {provider}, context.sourceContext);
        }
        mediaCreator->CreateMuxers(media);
        builder.RegisterMedia(media, context.events);
    }
};

SeparateStreamCaptureGraphBuilder::SeparateStreamCaptureGraphBuilder(const std::shared_ptr<MediaCreator>& mediaCreator)
    : m_impl(Korvel::UniquePtr<Impl>(new Impl{mediaCreator}))
{
}

SeparateStreamCaptureGraphBuilder::~SeparateStreamCaptureGraphBuilder() = default;

void SeparateStreamCaptureGraphBuilder::BuildCaptureGraph(const Context& context)
{
    ValidateProviders(context.providers);
    Cleanup();
    m_impl->CreateStreams(*this, context);
}
}
