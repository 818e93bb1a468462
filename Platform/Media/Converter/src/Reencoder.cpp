/*
 * Searches for encoder settings whose pictures can be joined to a source's existing video stream.
 * For H.264, FindReencoder takes the profile from the source's first parameter set and the x264
 * settings from its first key packet, builds one candidate per speed preset, opens an encoder for
 * each in turn and returns the first whose parameter sets equal the source's. MJPEG and VP8 get
 * the base description without a trial. Standard exceptions from opening a trial encoder are
 * logged and count as no match, so the search goes on.
 */
#include "Reencoder.h"

#include "H264Headers.h"
#include "PacketStreams.h"

#include <Korvel/Conf/IPreset.h>
#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/ICodecFactory.h>

#include <glog/logging.h>

#include <cmath>
#include <exception>
#include <map>
#include <string>

namespace Korvel::Rv::Converting
{
namespace
{
using Conf::IFormatCodec;
using Conf::IFormatCodecVideo;

// Presets differ in choices such as the number of reference frames, which x264 writes into the
// parameter sets, so trying several can turn up a match. An entry costs up to one encoder start.
const char* const SPEED_PRESETS[] = {"ultrafast", "superfast", "veryfast", "faster", "fast", "medium"};
// A run between a cut and the next key frame is a few pictures, and the runs of a copy are
// encoded side by side: one thread each, where more would spend longer setting up (each a set of
// full-size pictures of its own) than encoding.
constexpr const char* REENCODE_THREADS = "1";

std::string Setting(const std::map<std::string, std::string>& settings, const std::string& key)
{
    const auto found = settings.find(key);
    return found == settings.end() ? std::string() : found->second;
}

std::string ProfileOf(const Bytes& sps)
{
    // Byte 0 is the NAL unit header and byte 1 the profile_idc, so two bytes are needed: a set
    // that starts 0x67 0x64 has 100 there and gives high. An unlisted profile gives an empty name,
    // on which FindReencoder gives up.
    if (sps.size() < 2)
        return std::string();
    switch (sps[1])
    {
    case 66: return "baseline";
    case 77: return "main";
    case 100: return "high";
    default: return std::string();
    }
}

Core::Property BaseDescription(const IFormatCodecVideo& source, const std::string& codecId)
{
    Core::Property description(Conf::IPreset::KEY_FILTER_VIDEO_CODEC);
    description.SetChildT(IFormatCodec::TAG_CODEC_ID, codecId);
    // Asks the encoder to put its parameter sets into the codec header, which is where HeaderOf
    // reads them.
    description.SetChildT(IFormatCodec::TAG_GLOBAL_HEADER, true);
    const Conf::FrameInfo size = source.GetFrameInfo();
    description.SetChildT(IFormatCodecVideo::TAG_WIDTH, static_cast<std::int64_t>(size.width));
    description.SetChildT(IFormatCodecVideo::TAG_HEIGHT, static_cast<std::int64_t>(size.height));
    description.SetChildT(IFormatCodecVideo::TAG_FPS, source.GetFrameRate());
    Core::Property& options = description.SetChild(IFormatCodec::TAG_CODEC_OPTIONS_ENCODE);
    // The stream's colour description is part of its header.
    const std::pair<const std::string*, const char*> colours[] = {
        {&IFormatCodecVideo::TAG_COLOR_RANGE, "color_range"},
        {&IFormatCodecVideo::TAG_COLOR_MATRIX, "colorspace"},
        {&IFormatCodecVideo::TAG_COLOR_PRIMARIES, "color_primaries"},
        {&IFormatCodecVideo::TAG_COLOR_TRANSFER, "color_trc"}};
    for (const auto& [tag, option] : colours)
    {
        const std::string value = source.GetParameter<std::string>(*tag, std::string());
        // A colour property the source does not state is left out rather than passed on as empty
        // text.
        if (!value.empty())
            options.SetChildT(option, value);
    }
    return description;
}

// The x264 configurations worth trying, most likely first.
std::vector<Core::Property> H264Candidates(const IFormatCodecVideo& source, const std::string& profile,
                                           const std::map<std::string, std::string>& x264)
{
    std::vector<Core::Property> candidates;
    const std::string rc = Setting(x264, "rc");
    const std::string keyint = Setting(x264, "keyint");
    for (const char* speed : SPEED_PRESETS)
    {
        Core::Property description = BaseDescription(source, IFormatCodecVideo::CODEC_ID_H264);
        Core::Property& options = description[IFormatCodec::TAG_CODEC_OPTIONS_ENCODE];
        options.SetChildT(IFormatCodec::TAG_PRESET, std::string(speed));
        options.SetChildT(IFormatCodec::TAG_PROFILE, profile);
        options.SetChildT("threads", std::string(REENCODE_THREADS));
        // No B-frames: EncodeRun gives a packet the same PTS and DTS, which fits only pictures
        // coded in display order.
        description.SetChildT(IFormatCodecVideo::TAG_MAX_B_FRAME_SEQUENCE, std::int64_t{0});
        // The word infinite is no number for std::stoll; the interval is then left unset.
        if (!keyint.empty() && keyint != "infinite")
            description.SetChildT(IFormatCodecVideo::TAG_MAX_I_FRAME_INTERVAL, std::stoll(keyint));
        // A key packet without x264 settings leaves rc empty and is tried as crf 23. The quality
        // is passed as a whole number, so a crf of 18.4 becomes 18.
        if (rc == "crf" || rc.empty())
        {
            const std::string crf = Setting(x264, "crf");
            description.SetChildT(IFormatCodec::TAG_BITRATE_MODE, IFormatCodec::TAG_BITRATE_MODE_VBR);
            options.SetChildT(IFormatCodec::TAG_QUALITY,
                              static_cast<std::int64_t>(std::lround(crf.empty() ? 23.0 : std::stod(crf))));
        }
        else
        {
            // The other modes need a bitrate, which x264 states in kbit/s: 2500 becomes 2500000.
            // Without one, as with a constant quantizer, there are no candidates and the search
            // ends with nothing.
            const std::string kilobits = Setting(x264, "bitrate");
            if (kilobits.empty())
                return {};
            description.SetChildT(IFormatCodec::TAG_BITRATE_MODE, IFormatCodec::TAG_BITRATE_MODE_CBR);
            description.SetChildT(IFormatCodec::TAG_BITRATE, static_cast<std::int64_t>(std::stoll(kilobits) * 1000));
        }
        candidates.push_back(std::move(description));
    }
    return candidates;
}

// The codec header an encoder of `description` writes, or nothing when it cannot be opened.
std::optional<Bytes> HeaderOf(const IFormatCodecVideo& source, const Core::Property& description)
{
    try
    {
        const auto input = source.Clone();
        // Takes the source's header off the copy, so that it does not reach the encoder whose own
        // header is wanted.
        input->SetPrivateData({});
        // An empty picture list is enough, since only the header is needed and no packet is read.
        boost::intrusive_ptr<Proc::IStreamVideo> frames(new FrameListStream(input, {}));
        const auto encoder = Core::CoreManager::Instance().GetCodecFactory()->CreateVideoEncoder(frames, description);
        const auto output = encoder->GetOutputStream();
        Bytes header = output->GetFormatCodec()->GetPrivateData();
        output->Terminate();
        return header;
    }
    catch (const std::exception& error)
    {
        VLOG(1) << "No encoder for the source's pictures: " << error.what();
        return std::nullopt;
    }
}
}

std::optional<Core::Property> FindReencoder(const IFormatCodecVideo& source, const std::vector<std::uint8_t>& firstKeyPacket)
{
    const std::string codec = source.GetCodecId();
    if (codec == IFormatCodecVideo::CODEC_ID_MJPEG || codec == IFormatCodecVideo::CODEC_ID_VP8)
        return BaseDescription(source, codec);
    if (codec != IFormatCodecVideo::CODEC_ID_H264)
        return std::nullopt;

    const std::vector<Bytes> sourceSets = ParameterSets(source.GetPrivateData());
    if (sourceSets.empty())
        return std::nullopt;
    const std::string profile = ProfileOf(sourceSets.front());
    const auto x264 = X264Settings(firstKeyPacket.data(), firstKeyPacket.size());
    const std::string bframes = Setting(x264, "bframes");
    // A bframes value of 3 means the source may reorder its pictures and is refused; 0 or no value
    // at all goes on to the trials.
    if (profile.empty() || (!bframes.empty() && bframes != "0"))
        return std::nullopt;
    for (Core::Property& candidate : H264Candidates(source, profile, x264))
    {
        const std::optional<Bytes> header = HeaderOf(source, candidate);
        // Copied and newly encoded pictures have to decode with the same header, so the sets must
        // match byte for byte and in the same order. The move takes the match out of the loop's
        // temporary vector.
        if (header && ParameterSets(*header) == sourceSets)
            return std::move(candidate);
    }
    return std::nullopt;
}
}
