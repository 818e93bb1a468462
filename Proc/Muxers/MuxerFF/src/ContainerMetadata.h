#pragma once

#include <Korvel/Conf/IFormatFile.h>

struct AVDictionary;

namespace Korvel::Proc::MuxerDetails
{
// The metadata key the program's own document (the recording's stream description) is stored
// under.
extern const char* const KORVEL_METADATA_KEY; // "korvelMetadata"

// Fills the container metadata dictionary from the format file: each present tag of the key
// table under its FFmpeg key (TAG_YEAR as both "year" and "tyer"), the program's own document
// under "korvelMetadata" when there is one, then every child of the free-form metadata, which
// replaces a value of the same key.
void PutContainerMetadata(const Conf::IFormatFile& formatFile, AVDictionary** dictionary);
}
