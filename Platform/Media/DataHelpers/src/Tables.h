#pragma once

// The data helpers this library knows, by kind.

#include <Korvel/Conf/IDataHelper.h>
#include <Korvel/Core/Property.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Korvel::Conf::Details
{
// Audio codec ids that the description interfaces do not name (FFmpeg codec names).
inline const std::string CODEC_ID_MP3 = "mp3";
inline const std::string CODEC_ID_FLAC = "flac";

// Null for an unknown codec id.
boost::intrusive_ptr<IDataHelper> CreateVideoCodecHelper(const std::string& codecId);
boost::intrusive_ptr<IDataHelper> CreateAudioCodecHelper(const std::string& codecId);
// Null for an unknown container name.
boost::intrusive_ptr<IDataHelper> CreateContainerHelper(const std::string& container);
// Null for an unknown filter class id.
boost::intrusive_ptr<IDataHelper> CreateFilterHelper(const std::string& classId);

// Codec ids with a video / audio data helper, in table order.
const std::vector<std::string>& GetVideoCodecIds();
const std::vector<std::string>& GetAudioCodecIds();

// Allowed sample rates (with -1, "as the source") and channel layouts (with "unknown").
const std::vector<std::int64_t>& GetSampleRates();
const std::vector<std::string>& GetChannelLayoutNames();

// The frame rates the frame-rate filter offers, ascending, each named by its text ("29.97").
const std::vector<std::pair<std::string, Core::Property::Rational>>& GetNamedFrameRates();

// SEPARATOR-joined path of two keys.
std::string JoinPath(const std::string& first, const std::string& second);
}
