#pragma once

#include <Korvel/Conf/IFormatFile.h>
#include <Korvel/Core/Property.h>
#include <Korvel/Vistrel/StreamDescription.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Korvel::Vistrel
{
// The recording's stream description: which streams a recording file holds, their kind, group,
// input names and picture-in-picture layout. Stored as compact JSON with the root "rvmp" in the
// container metadata under "korvelMetadata":
//   {"rvmp":{"stream_infos":[{"group":"primary","name":"Screen+Camera","scale_factor":1,
//   "type":"video"},...],"version":"1.0"}}
// Keys stand in byte order, numbers in the general format with up to 15 significant digits
// (1.0 is 1, exactly zero is 0.0, not finite is null); the bytes of names pass unchanged.
class FormatFile
{
public:
    // One stream of a recording.
    using StreamInfo = Vistrel::StreamInfo;

    // The document for the streams, in list order ({"rvmp":{"version":"1.0"}} for none).
    static std::string GenerateMetadata(const std::vector<StreamInfo>& infos);

    // Container metadata key of the document in recording files.
    static const char* const METADATA_KEY; // "korvelMetadata"

    // The streams described by a format file's own metadata document (GetKorvelSpecificMetadata),
    // or, when it has none, by its container metadata entry METADATA_KEY (as a file read back
    // carries it); empty when there is neither. A document that is not valid, of another major
    // version, or that misses a member logs the WARNING "Deprecated or invalid RVM Project." and
    // gives an empty list; nothing is thrown.
    static std::vector<StreamInfo> GetStreamInfo(const boost::intrusive_ptr<const Conf::IFormatFile>& formatFile);
    // The same for the document text.
    static std::vector<StreamInfo> ParseMetadata(const std::string& text);

    // The text of the first child of `containerMetadata` named METADATA_KEY in any letter case
    // (Matroska stores tag names in upper case: "KORVELMETADATA"); empty when there is none.
    static std::string FindMetadataDocument(const Core::Property& containerMetadata);
};
}
