/*
 * Answers which encoders and decoders exist for a codec, and creates them. Encoders are looked up
 * in the catalogue and decoders in FFmpeg's own registry; the policies then filter the candidates
 * through Allowed. The Create methods take the codec id first, then run the choice (PickEncoder or
 * PickDecoder) and the construction inside Creating, so that standard exceptions from either step
 * reach the caller as one exception type carrying that id. The resource manager decides whether
 * codecs may use several threads.
 */
#include "CodecFactory.h"

#include "AudioDecoder.h"
#include "AudioEncoder.h"
#include "CodecErrors.h"
#include "EncoderCatalog.h"
#include "VideoDecoder.h"
#include "VideoEncoder.h"
#include "png/PngEncoder.h"

#include <Korvel/Proc/FFTables.h>
#include <Korvel/Proc/ImplNames.h>

#include <boost/exception/get_error_info.hpp>

#include <algorithm>

namespace Korvel::Core::Details
{
namespace
{
bool HasDecoder(const std::string& codecId)
{
    const AVCodecID id = Proc::CodecIDFromTextID(codecId);
    // An id that has no FFmpeg counterpart is turned down before the registry is asked.
    return id != AV_CODEC_ID_NONE && avcodec_find_decoder(id) != nullptr;
}

// Keeps the order of first appearance, so the lists follow the order of the catalogue or registry.
void AddUnique(std::vector<std::string>& list, const std::string& value)
{
    if (std::find(list.begin(), list.end(), value) == list.end())
        list.push_back(value);
}

// Runs an encoder or decoder creation; any failure becomes CodecFactoryException with code 10 and
// the codec id, keeping the original text (and FFmpeg's error number where there is one).
template <class Function>
auto Creating(const std::string& codecId, Function create, const char* what = "encoder") -> decltype(create())
{
    try
    {
        return create();
    }
    catch (const Proc::CodecFactoryException&)
    {
        // Passed on unchanged, because it already has its own text and code; the general handler
        // below would wrap it a second time. This handler therefore has to stay first.
        throw;
    }
    catch (const std::exception& error)
    {
        ThrowCodecUnavailable(codecId, std::string("Can't create the ") + what + " for '" + codecId + "': " + error.what());
    }
}
}

// The policies are kept as functions and called again for each query or creation that needs them,
// so a change in what they return takes effect without a new factory. Both must be callable,
// though they may return null.
CodecFactory::CodecFactory(PolicySource decoderPolicy, PolicySource encoderPolicy,
                           boost::intrusive_ptr<Proc::IComputingResourceManager> resources)
    : m_decoderPolicy(std::move(decoderPolicy)), m_encoderPolicy(std::move(encoderPolicy)),
      m_resources(std::move(resources))
{
}

// Without a policy everything is allowed. Otherwise `includeRestricted` switches off the first
// test, and `onlyEnabled` switches on the second. Creation passes false and true, the strictest
// pair, so a listing made with other flags can name implementations that creation refuses.
bool CodecFactory::Allowed(const boost::intrusive_ptr<Proc::IPolicyEx>& policy, const std::string& codecId,
                           const std::string& implName, bool includeRestricted, bool onlyEnabled) const
{
    if (!policy)
        return true;
    if (!includeRestricted && policy->IsRestricted(codecId, implName))
        return false;
    return !(onlyEnabled && policy->IsDisabled(codecId, implName));
}

// Several catalogue entries may share a codec and an implementation name; the name is still listed
// once.
std::vector<std::string> CodecFactory::GetEncoderImpls(const std::string& codecId, bool includeRestricted,
                                                       bool onlyEnabled) const
{
    const auto policy = m_encoderPolicy();
    std::vector<std::string> impls;
    for (const EncoderEntry& entry : GetEncoderCatalog())
        if (entry.codecId == codecId && Allowed(policy, codecId, entry.implName, includeRestricted, onlyEnabled))
            AddUnique(impls, entry.implName);
    return impls;
}

std::vector<std::string> CodecFactory::GetDecoderImpls(const std::string& codecId, bool includeRestricted,
                                                       bool onlyEnabled) const
{
    if (!HasDecoder(codecId) || !Allowed(m_decoderPolicy(), codecId, Proc::ImplNames::FFMPEG, includeRestricted, onlyEnabled))
        return {};
    return {Proc::ImplNames::FFMPEG};
}

// Reports what the catalogue holds, without asking the policy.
std::vector<std::string> CodecFactory::GetEncoderCodecsForImpl(const std::string& implName) const
{
    std::vector<std::string> codecs;
    for (const EncoderEntry& entry : GetEncoderCatalog())
        if (entry.implName == implName)
            AddUnique(codecs, entry.codecId);
    return codecs;
}

std::vector<std::string> CodecFactory::GetDecoderCodecsForImpl(const std::string& implName) const
{
    std::vector<std::string> codecs;
    if (implName != Proc::ImplNames::FFMPEG)
        return codecs;
    // FFmpeg keeps its place in the registry through this pointer, which has to start as null.
    void* state = nullptr;
    while (const AVCodec* codec = av_codec_iterate(&state))
    {
        if (!av_codec_is_decoder(codec))
            continue;
        const std::string id = Proc::TextIDFromCodecID(codec->id);
        // Codecs without a text id are left out. Several decoders can serve one codec id, hence
        // the check for duplicates.
        if (!id.empty())
            AddUnique(codecs, id);
    }
    return codecs;
}

// The flag has no effect here: the names come from the whole catalogue, whatever the policy says.
std::vector<std::string> CodecFactory::GetAvailableEncoderImpls(bool) const
{
    std::vector<std::string> impls;
    for (const EncoderEntry& entry : GetEncoderCatalog())
        AddUnique(impls, entry.implName);
    return impls;
}

std::vector<std::string> CodecFactory::GetAvailableDecoderImpls(bool) const
{
    return GetDecoderCodecsForImpl(Proc::ImplNames::FFMPEG).empty() ? std::vector<std::string>()
                                                                    : std::vector<std::string>{Proc::ImplNames::FFMPEG};
}

// The first allowed entry wins, so catalogue order is the order of preference. `known` separates a
// codec whose implementations are all turned down from one that has no entry of this type. The
// result refers into the catalogue, which has to outlive its use.
const EncoderEntry& CodecFactory::PickEncoder(const std::string& codecId, MediaType type) const
{
    const auto policy = m_encoderPolicy();
    bool known = false;
    for (const EncoderEntry& entry : GetEncoderCatalog())
    {
        if (entry.codecId != codecId || entry.type != type)
            continue;
        known = true;
        if (Allowed(policy, codecId, entry.implName, false, true))
            return entry;
    }
    ThrowCodecUnavailable(codecId, known ? "Can't create encoder. All implementations disabled."
                                         : "No encoder for codec '" + codecId + "'");
}

boost::intrusive_ptr<Proc::IEncoder> CodecFactory::CreateVideoEncoder(boost::intrusive_ptr<Proc::IStreamVideo> input,
                                                                       const Core::Property& description)
{
    const auto found = description.FindChild(Conf::IFormatCodec::TAG_CODEC_ID);
    // A missing or non-text codec id becomes an empty string here, and the lookup inside Creating
    // deals with it.
    const std::string codecId =
        found != description.end() && found->GetType() == Core::Property::Type::String ? found->GetString() : "";
    // The return type is spelled out because the two branches return pointers to different
    // classes.
    return Creating(codecId, [&]() -> boost::intrusive_ptr<Proc::IEncoder> {
        if (!input)
            ThrowCodecUnavailable(codecId, "No video stream to encode");
        const EncoderEntry& encoder = PickEncoder(codecId, MEDIA_TYPE_VIDEO);
        const bool multithreading = m_resources && m_resources->IsMultithreading();
        if (encoder.kind == EncoderKind::Png)
            return new PngEncoder(input, description, multithreading);
        return new VideoEncoder(input, description, encoder.codec, multithreading);
    });
}

boost::intrusive_ptr<Proc::IEncoder> CodecFactory::CreateAudioEncoder(
    boost::intrusive_ptr<Proc::IStreamAudio> input, boost::intrusive_ptr<const Conf::IFormatCodecAudio> description)
{
    // The description may be null, so the id is taken with a check here, and the null itself is
    // reported inside Creating.
    const std::string codecId = description ? description->GetCodecId() : std::string();
    return Creating(codecId, [&]() -> boost::intrusive_ptr<Proc::IEncoder> {
        if (!input || !description)
            ThrowCodecUnavailable(codecId, "No audio stream or description to encode");
        const EncoderEntry& encoder = PickEncoder(codecId, MEDIA_TYPE_AUDIO);
        return new AudioEncoder(input, *description, encoder.codec, m_resources && m_resources->IsMultithreading());
    });
}

// The checks run from the stream itself to its media type, the decoder's existence and the policy,
// so the error names the first obstacle. The final lookup repeats the one HasDecoder has just made
// with success.
const AVCodec* CodecFactory::PickDecoder(const Proc::IStreamRaw* input, MediaType type) const
{
    const auto format = input ? input->GetFormatCodec() : nullptr;
    const std::string codecId = format ? format->GetCodecId() : std::string();
    if (!format)
        ThrowCodecUnavailable(codecId, "No stream to decode");
    if (format->GetMediaType() != type)
        ThrowCodecUnavailable(codecId, std::string("The stream to decode is not ")
                                           + (type == MEDIA_TYPE_VIDEO ? "video" : "audio"));
    if (!HasDecoder(codecId))
        ThrowCodecUnavailable(codecId, "No decoder for codec '" + codecId + "'");
    if (!Allowed(m_decoderPolicy(), codecId, Proc::ImplNames::FFMPEG, false, true))
        ThrowCodecUnavailable(codecId, "Can't create decoder. All implementations disabled.");
    return avcodec_find_decoder(Proc::CodecIDFromTextID(codecId));
}

boost::intrusive_ptr<Proc::IStreamVideo> CodecFactory::CreateVideoDecoder(boost::intrusive_ptr<Proc::IStreamRaw> input)
{
    return CreateVideoDecoderWithThreads(std::move(input), 0);
}

boost::intrusive_ptr<Proc::IStreamVideo> CodecFactory::CreateVideoDecoderWithThreads(boost::intrusive_ptr<Proc::IStreamRaw> input,
                                                                                     unsigned threads)
{
    const std::string codecId = input && input->GetFormatCodec() ? input->GetFormatCodec()->GetCodecId() : "";
    // The resource manager's limit outranks the caller. A request for 8 threads stays 8 when
    // multithreading is on and becomes 1 when it is off; a request for 0 leaves the number to the
    // decoder when multithreading is on.
    const int count = DecoderThreads() == 1 ? 1 : static_cast<int>(threads);
    return Creating(
        codecId,
        [&]() -> boost::intrusive_ptr<Proc::IStreamVideo> {
            const AVCodec* codec = PickDecoder(input.get(), MEDIA_TYPE_VIDEO);
            return new VideoDecoder(input, codec, count);
        },
        "decoder");
}

int CodecFactory::DecoderThreads() const
{
    // Having no resource manager counts as single-threaded.
    return m_resources && m_resources->IsMultithreading() ? 0 : 1;
}

boost::intrusive_ptr<Proc::IStreamAudio> CodecFactory::CreateAudioDecoder(boost::intrusive_ptr<Proc::IStreamRaw> input)
{
    const std::string codecId = input && input->GetFormatCodec() ? input->GetFormatCodec()->GetCodecId() : "";
    return Creating(
        codecId,
        [&]() -> boost::intrusive_ptr<Proc::IStreamAudio> {
            const AVCodec* codec = PickDecoder(input.get(), MEDIA_TYPE_AUDIO);
            // Audio callers can't ask for a thread count, so the manager's setting is used
            // directly.
            return new AudioDecoder(input, codec, DecoderThreads());
        },
        "decoder");
}
}
