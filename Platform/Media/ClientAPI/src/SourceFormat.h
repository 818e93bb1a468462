#pragma once

#include <Korvel/Conf/IFormatCodec.h>
#include <Korvel/Conf/IFormatFile.h>
#include <Korvel/Core/Property.h>
#include <Korvel/Proc/IDataVideo.h>

#include <boost/intrusive_ptr.hpp>

#include <vector>

namespace Korvel::ClientAPI::Details
{
// The parts of a media source that its source-format tree describes.
struct SourceParts
{
    boost::intrusive_ptr<Conf::IFormatFile> formatFile;
    std::vector<boost::intrusive_ptr<const Conf::IFormatCodec>> codecs;
    boost::intrusive_ptr<Proc::IDataVideo> preview; // RGBA, or any format when kept as given
};

// Keys of the source-format tree (see MediaSourceInfo.h).
extern const char* const KEY_CONTAINER;  // "container"
extern const char* const KEY_METADATA;   // "metadata"
extern const char* const KEY_STREAMS;    // "streams"
extern const char* const KEY_MEDIA_TYPE; // "media_type"
extern const char* const KEY_CODEC;      // "codec"

// Builds the tree. The preview's bytes are written only for an RGBA preview (rows packed, no gaps).
Core::Property BuildSourceFormat(const SourceParts& parts);

// Reads a tree written by BuildSourceFormat (from any origin: every size is checked against the
// data, the preview side is limited). Inconsistent trees throw ProcException (code 4).
SourceParts ParseSourceFormat(const Core::Property& tree);
}
