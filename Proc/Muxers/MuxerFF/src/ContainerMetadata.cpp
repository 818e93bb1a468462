/*
 * Copies a format file's tags, the program's own document and the free-form metadata into an
 * FFmpeg dictionary. A fixed table pairs each tag with its key, and tag values are turned into
 * text on the way. The groups are written in a set order, because a later free-form entry replaces
 * an earlier one with the same key.
 */
#include "ContainerMetadata.h"

#include <Korvel/Proc/AddMetadata.h>
#include <Korvel/Proc/FFMetadata.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace Korvel::Proc::MuxerDetails
{
const char* const KORVEL_METADATA_KEY = "korvelMetadata";

namespace
{
using F = Conf::IFormatFile;

// (tag of the format file, FFmpeg metadata key), in writing order.
const std::vector<std::pair<const std::string*, const char*>>& KeyTable()
{
    // Built once, on the first call. It holds the addresses of the tag names, not copies, so those
    // strings must outlive it and are read when a tag is looked up.
    static const std::vector<std::pair<const std::string*, const char*>> table = {
        {&F::TAG_TITLE, "title"},
        {&F::TAG_ARTIST, "artist"},
        {&F::TAG_ALBUM, "album"},
        {&F::TAG_ALBUM_ARTIST, "album_artist"},
        {&F::TAG_COMMENT, "comment"},
        {&F::TAG_COMPOSER, "composer"},
        {&F::TAG_COPYRIGHT, "copyright"},
        {&F::TAG_CREATION_TIME, "creation_time"},
        {&F::TAG_DATE, "date"},
        {&F::TAG_DISC, "disc"},
        {&F::TAG_ENCODER, "encoder"},
        {&F::TAG_ENCODED_BY, "encoded_by"},
        {&F::TAG_GENRE, "genre"},
        {&F::TAG_PERFORMER, "performer"},
        {&F::TAG_PUBLISHER, "publisher"},
        {&F::TAG_TRACK, "track"},
        {&F::TAG_YEAR, "year"},
        {&F::TAG_ENCRYPTION, "encryption"},
        {&F::TAG_SERVICE_NAME, "service_name"},
        {&F::TAG_SERVICE_PROVIDER, "service_provider"},
        {&F::TAG_VARIANT_BITRATE, "variant_bitrate"},
        {&F::TAG_FILENAME, "filename"},
        {&F::TAG_FILE_EXTENSION, "fileExtension"},
        {&F::TAG_YEAR, "tyer"},
    };
    return table;
}

// The text of a tag value; numbers (a year, a track) in their decimal form.
std::string TagText(const Core::Property& tag)
{
    switch (tag.GetType())
    {
    case Core::Property::Type::Int64:
        return std::to_string(tag.GetInt64());
    case Core::Property::Type::Bool:
        return tag.GetBool() ? "true" : "false";
    case Core::Property::Type::Double: {
        std::ostringstream text;
        // A new stream takes the global locale, which may write 2.5 as "2,5"; the classic locale
        // keeps the dot.
        text.imbue(std::locale::classic());
        text << tag.GetDouble();
        return text.str();
    }
    default:
        return tag.GetString();
    }
}
}

void PutContainerMetadata(const Conf::IFormatFile& formatFile, AVDictionary** dictionary)
{
    for (const auto& [tag, key] : KeyTable())
    {
        // The test comes first, so an absent tag adds no entry at all.
        if (formatFile.HasTag(*tag))
            PutMetadata(dictionary, key, TagText(formatFile[*tag]));
    }
    if (formatFile.ExistsKorvelSpecificMetadata())
        PutMetadata(dictionary, KORVEL_METADATA_KEY, formatFile.GetKorvelSpecificMetadata());
    // Must stay last: a free-form child named "title" then wins over the value taken from
    // TAG_TITLE.
    AddMetadata(formatFile.GetMetadata(), dictionary);
}
}
