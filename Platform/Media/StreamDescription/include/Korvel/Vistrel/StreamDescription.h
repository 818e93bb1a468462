#pragma once

#include <Korvel/Conf/IFormatFile.h>
#include <Korvel/Core/Property.h>
#include <Korvel/Core/Version.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Korvel::Vistrel
{
// One stream of a recording as its stream description tells it.
struct StreamInfo
{
    std::int32_t type = 0;     // 1 video, 2 audio
    std::int32_t index = -1;   // position in "stream_infos" when read; -1 when made
    std::string group;         // "primary", "pip", "other" or empty
    std::string name;          // names of the inputs, joined with "+"
    double scale_factor = 1.0; // video only
    std::string pip_position;  // video of group "pip": "TopRight", "TopLeft", "BottomLeft", "BottomRight"
    double pip_scale = 0.2;    // video of group "pip": fraction of the main picture's smaller side

    friend bool operator==(const StreamInfo& left, const StreamInfo& right);
    friend bool operator!=(const StreamInfo& left, const StreamInfo& right) { return !(left == right); }
};

// The stream description of a recording: compact JSON with the root "rvmp" stored in the
// container metadata under "korvelMetadata". The names below are the document's; reading follows
// the rules of FormatFile, which also writes it.
namespace StreamDescription
{
inline constexpr const char* ROOT = "rvmp";
inline constexpr const char* VERSION = "version";
inline constexpr const char* STREAM_INFOS = "stream_infos";
inline constexpr const char* TYPE = "type";
inline constexpr const char* GROUP = "group";
inline constexpr const char* NAME = "name";
inline constexpr const char* SCALE_FACTOR = "scale_factor";
inline constexpr const char* PIP_POSITION = "pip_position";
inline constexpr const char* PIP_SCALE = "pip_scale";
inline constexpr const char* TYPE_VIDEO = "video";
inline constexpr const char* TYPE_AUDIO = "audio";
inline constexpr const char* GROUP_PIP = "pip";

inline constexpr std::int32_t STREAM_VIDEO = 1;
inline constexpr std::int32_t STREAM_AUDIO = 2;

// Container metadata key of the document in recording files.
inline constexpr const char* METADATA_KEY = "korvelMetadata";

// The version written; documents of another major version are not read.
Core::Version FormatVersion();

// The streams described by a format file's own metadata document (GetKorvelSpecificMetadata),
// or, when it has none, by its container metadata entry METADATA_KEY (as a file read back
// carries it); empty when there is neither. A document that is not valid, of another major
// version, or that misses a member logs the WARNING "Deprecated or invalid RVM Project." and
// gives an empty list; nothing is thrown.
std::vector<StreamInfo> Read(const boost::intrusive_ptr<const Conf::IFormatFile>& formatFile);
// The same for the document text.
std::vector<StreamInfo> Parse(const std::string& text);

// The text of the first child of `containerMetadata` named METADATA_KEY in any letter case
// (Matroska stores tag names in upper case: "KORVELMETADATA"); empty when there is none.
std::string FindDocument(const Core::Property& containerMetadata);
}
}
