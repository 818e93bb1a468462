/*
 * Converts a media source's parts to a property tree and back. BuildSourceFormat writes the
 * container, metadata, streams and preview, and ParseSourceFormat reads them through the same
 * keys, so a change to one side needs the matching change on the other. WritePreview and
 * ReadPreview form the same kind of pair for the picture, which travels as a byte string with its
 * width, height and line size. Incomplete or contradictory descriptions are reported through
 * FailFormat.
 */
#include "SourceFormat.h"

#include "PreviewPicture.h"

#include <Korvel/ClientAPI/MediaSourceInfo.h>
#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Exception.h>
#include <Korvel/MediaType.h>
#include <Korvel/Proc/DataVideoFF.h>
#include <Korvel/Proc/ProcException.h>
#include <Korvel/Proc/TranscodingErrors.h>

#include <boost/throw_exception.hpp>

#include <cstring>

namespace Korvel::ClientAPI::Details
{
// Namespace-level constants are private to their source file by default; the extern declarations
// in SourceFormat.h are what let other files link to these. The texts are part of the tree format,
// so trees already written depend on them.
const char* const KEY_CONTAINER = "container";
const char* const KEY_METADATA = "metadata";
const char* const KEY_STREAMS = "streams";
const char* const KEY_MEDIA_TYPE = "media_type";
const char* const KEY_CODEC = "codec";

namespace
{
[[noreturn]] void FailFormat(const std::string& text)
{
    boost::throw_exception(Korvel::AddStack(Proc::ProcException(text) << Proc::TagTranscodingErrorCode(
                                                Proc::TRANSCODING_ERROR_UNSUPPORTED_INPUT_FORMAT)),
                           BOOST_CURRENT_LOCATION);
}

// The result points into the node, so it must not outlive it. A plain value is answered with null
// before any lookup, the same as a missing key.
const Core::Property* Child(const Core::Property& node, const std::string& key)
{
    if (node.IsValue())
        return nullptr;
    const auto found = node.FindChild(key);
    return found == node.end() ? nullptr : &*found;
}

// A preview in another format leaves no preview keys at all, which ReadPreview takes as "no
// preview".
void WritePreview(const Proc::IDataVideo& preview, Core::Property& tree)
{
    if (preview.GetPixelFormat() != PIX_FMT_RGBA)
        return;
    const Conf::FrameInfo info = preview.GetFrameInfo();
    const auto plane = preview.GetPlane(0);
    const std::size_t rowBytes = static_cast<std::size_t>(info.width) * 4;
    std::string bytes(rowBytes * info.height, '\0');
    // Rows are copied one at a time because the frame's stride may be larger than its pixels. An
    // 80x60 preview gives 60 rows of 320 bytes, 19200 in all.
    for (std::uint32_t y = 0; y < info.height; ++y)
        std::memcpy(&bytes[y * rowBytes], plane.GetRow(y), rowBytes);
    tree.SetChildT(MediaSourceInfo::PREVIEW_DATA, std::move(bytes));
    tree.SetChildT(MediaSourceInfo::PREVIEW_WIDTH, static_cast<std::int64_t>(info.width));
    tree.SetChildT(MediaSourceInfo::PREVIEW_HEIGHT, static_cast<std::int64_t>(info.height));
    tree.SetChildT(MediaSourceInfo::PREVIEW_LINESIZE, static_cast<std::int64_t>(rowBytes));
}

boost::intrusive_ptr<Proc::IDataVideo> ReadPreview(const Core::Property& tree)
{
    const Core::Property* data = Child(tree, MediaSourceInfo::PREVIEW_DATA);
    // Missing data means that there is no preview and is not an error; once data is present, the
    // other three values are required.
    if (!data)
        return nullptr;
    const Core::Property* widthNode = Child(tree, MediaSourceInfo::PREVIEW_WIDTH);
    const Core::Property* heightNode = Child(tree, MediaSourceInfo::PREVIEW_HEIGHT);
    const Core::Property* lineSizeNode = Child(tree, MediaSourceInfo::PREVIEW_LINESIZE);
    if (!widthNode || !heightNode || !lineSizeNode)
        FailFormat("Preview description is incomplete");
    const std::int64_t width = widthNode->GetInt64();
    const std::int64_t height = heightNode->GetInt64();
    const std::int64_t lineSize = lineSizeNode->GetInt64();
    const std::string& bytes = data->GetString();
    // The sides are bounded before width is multiplied, so the product cannot overflow. A width of
    // 40 needs a line size of at least 160, and the upper limit is 16448. These bounds also keep
    // the length computed below small and make the later narrowing to 32 bits lossless.
    if (width <= 0 || height <= 0 || width > MAX_PREVIEW_SIDE || height > MAX_PREVIEW_SIDE || lineSize < width * 4
        || lineSize > 4 * MAX_PREVIEW_SIDE + 64)
        FailFormat("Preview size is not valid");
    // The last row needs only its pixels, not the full line size.
    if (static_cast<std::uint64_t>(bytes.size())
        < static_cast<std::uint64_t>(lineSize) * static_cast<std::uint64_t>(height - 1)
              + static_cast<std::uint64_t>(width) * 4)
        FailFormat("Preview data is shorter than its size");

    Conf::FrameInfo info;
    info.width = static_cast<std::uint32_t>(width);
    info.height = static_cast<std::uint32_t>(height);
    info.aspectX = 1;
    info.aspectY = 1;
    auto preview = Proc::DataVideoFF::Create(PIX_FMT_RGBA, info);
    auto plane = preview->GetPlane(0);
    // Source rows are lineSize apart while the new frame has its own stride, so the block cannot
    // be copied in one go.
    for (std::int64_t y = 0; y < height; ++y)
        std::memcpy(plane.GetRow(static_cast<std::uint32_t>(y)), bytes.data() + y * lineSize,
                    static_cast<std::size_t>(width) * 4);
    return preview;
}
}

Core::Property BuildSourceFormat(const SourceParts& parts)
{
    Core::Property tree("source_format");
    if (parts.formatFile)
    {
        Core::Property container = parts.formatFile->GetProperty();
        // The part's own root name is replaced, since ParseSourceFormat finds the node by this
        // key.
        container.SetName(KEY_CONTAINER);
        tree.Add(std::move(container));
        Core::Property metadata = parts.formatFile->GetMetadata();
        metadata.SetName(KEY_METADATA);
        tree.Add(std::move(metadata));
    }
    // Created even when there are no codecs, so the tree has a streams node in that case too.
    Core::Property& streams = tree.SetChild(KEY_STREAMS);
    for (const auto& codec : parts.codecs)
    {
        // Null entries are dropped, so later streams move up: codecs {video, null, audio} give two
        // stream nodes.
        if (!codec)
            continue;
        Core::Property stream;
        stream.SetChildT(KEY_MEDIA_TYPE, static_cast<std::int64_t>(codec->GetMediaType()));
        Core::Property description = codec->GetProperty();
        description.SetName(KEY_CODEC);
        stream.Add(std::move(description));
        streams.Add(std::move(stream));
    }
    if (parts.preview)
        WritePreview(*parts.preview, tree);
    return tree;
}

SourceParts ParseSourceFormat(const Core::Property& tree)
{
    SourceParts parts;
    // Created whether or not the tree has a container, so parts built without a format file come
    // back with a fresh one.
    parts.formatFile = Conf::IFormatFile::Create();
    if (const Core::Property* container = Child(tree, KEY_CONTAINER))
        parts.formatFile->SetProperty(*container);
    if (const Core::Property* metadata = Child(tree, KEY_METADATA))
    {
        for (const Core::Property& entry : *metadata)
        {
            // Metadata entries of other types are skipped without an error.
            if (entry.GetType() == Core::Property::Type::String)
                parts.formatFile->SetMetadataValue(entry.GetName(), entry.GetString());
        }
    }
    if (const Core::Property* streams = Child(tree, KEY_STREAMS))
    {
        for (const Core::Property& stream : *streams)
        {
            const Core::Property* type = Child(stream, KEY_MEDIA_TYPE);
            const Core::Property* description = Child(stream, KEY_CODEC);
            // A half-described stream refuses the whole tree; skipping it would shift the
            // positions of the streams after it.
            if (!type || !description)
                FailFormat("Stream description is incomplete");
            boost::intrusive_ptr<Conf::IFormatCodec> codec;
            // The stored media type decides which codec class is created, and this has to happen
            // before SetProperty can fill it with the description.
            if (type->GetInt64() == MEDIA_TYPE_VIDEO)
                codec = Conf::IFormatCodecVideo::Create();
            else if (type->GetInt64() == MEDIA_TYPE_AUDIO)
                codec = Conf::IFormatCodecAudio::Create();
            else
                FailFormat("Unknown stream type " + std::to_string(type->GetInt64()));
            codec->SetProperty(*description);
            parts.codecs.push_back(codec);
        }
    }
    parts.preview = ReadPreview(tree);
    return parts;
}
}
