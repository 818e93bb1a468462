/*
 * Describes a media source through three ways of creation: probing a file, taking ready-made
 * parts, or reading a serialized property. All three end in the same Impl, which derives the
 * source format property from the parts once, at construction. The getters and Serialize only read
 * that state. Serialize and the property overload of Create are counterparts and must agree on
 * keys and layout.
 */
#include <Korvel/ClientAPI/MediaSourceInfo.h>

#include "FileProbe.h"
#include "PreviewPicture.h"
#include "SourceFormat.h"

#include <Korvel/Exception.h>
#include <Korvel/Proc/ProcException.h>
#include <Korvel/Proc/TranscodingErrors.h>

#include <boost/throw_exception.hpp>

namespace Korvel::ClientAPI
{
const std::string MediaSourceInfo::DVD = "dvd";
const std::string MediaSourceInfo::DVD_TITLES = "dvd_titles";
const std::string MediaSourceInfo::PREVIEW_NEEDED = "preview_needed";
const std::string MediaSourceInfo::PREVIEW_WIDTH = "preview_width";
const std::string MediaSourceInfo::PREVIEW_HEIGHT = "preview_height";
const std::string MediaSourceInfo::PREVIEW_TIMEPERCENT = "preview_timepercent";
const std::string MediaSourceInfo::PREVIEW_TIMELIMIT = "preview_timelimit";
const std::string MediaSourceInfo::PREVIEW_DATA = "preview_data";
const std::string MediaSourceInfo::PREVIEW_LINESIZE = "preview_linesize";

namespace
{
// Member names of the serialized form, written by Serialize and required by Create; changing one
// makes Create reject descriptions stored earlier.
const char* const KEY_SOURCE = "source";
const char* const KEY_DURATION = "duration";
const char* const KEY_SOURCE_FORMAT = "source_format";
}

struct MediaSourceInfo::Impl
{
    Impl(ioPath sourcePath, Details::SourceParts sourceParts, std::int64_t fileDuration)
        : path(std::move(sourcePath)), parts(std::move(sourceParts)), duration(fileDuration),
          sourceFormat(Details::BuildSourceFormat(parts))
    {
    }

    ioPath path;
    Details::SourceParts parts;
    std::int64_t duration;
    // Must stay declared after parts: members are initialised in declaration order, and this one
    // is built from the member parts, the constructor argument having been moved from by then.
    Core::Property sourceFormat;
};

MediaSourceInfo::MediaSourceInfo(Impl* impl) : m_impl(impl) {}

// Stays below the definition of Impl, because destroying an owning smart pointer needs the
// complete type.
MediaSourceInfo::~MediaSourceInfo() = default;

boost::intrusive_ptr<MediaSourceInfo> MediaSourceInfo::Create(const ioPath& path, const Core::Property& params)
{
    // The parameters reach the probe only as a preview request. If probing throws, no object has
    // been created yet.
    Details::ProbeResult probe = Details::ProbeFile(path, Details::PreviewRequest::FromParams(params));
    return new MediaSourceInfo(new Impl(path, std::move(probe.parts), probe.duration));
}

boost::intrusive_ptr<MediaSourceInfo> MediaSourceInfo::Create(
    const ioPath& path, const boost::intrusive_ptr<Conf::IFormatFile>& formatFile,
    const std::vector<boost::intrusive_ptr<const Conf::IFormatCodec>>& codecs, long long duration,
    const boost::intrusive_ptr<Proc::IDataVideo>& preview, const Core::Property& params)
{
    Details::SourceParts parts;
    // The caller's format file is cloned, while the codecs are shared as pointers to const. A null
    // format file becomes a newly created one, so the parts hold an object in either case.
    parts.formatFile = formatFile ? formatFile->Clone() : Conf::IFormatFile::Create();
    parts.codecs = codecs;
    const Details::PreviewRequest request = Details::PreviewRequest::FromParams(params);
    // A given picture is scaled only when the parameters ask for a preview; otherwise it is kept
    // as it came, and null stays null.
    if (preview && request.needed)
        parts.preview = Details::ScaleToRgba(*preview, request);
    else
        parts.preview = preview;
    return new MediaSourceInfo(new Impl(path, std::move(parts), duration));
}

boost::intrusive_ptr<MediaSourceInfo> MediaSourceInfo::Create(const Core::Property& serialized)
{
    // A plain value is treated as having no members, so it fails the completeness check below just
    // like a property that lacks one of the three keys.
    const auto source = serialized.IsValue() ? serialized.end() : serialized.FindChild(KEY_SOURCE);
    const auto duration = serialized.IsValue() ? serialized.end() : serialized.FindChild(KEY_DURATION);
    const auto format = serialized.IsValue() ? serialized.end() : serialized.FindChild(KEY_SOURCE_FORMAT);
    if (source == serialized.end() || duration == serialized.end() || format == serialized.end())
        boost::throw_exception(Korvel::AddStack(Proc::ProcException("Media source description is incomplete")
                                                << Proc::TagTranscodingErrorCode(
                                                       Proc::TRANSCODING_ERROR_UNSUPPORTED_INPUT_FORMAT)),
                               BOOST_CURRENT_LOCATION);
    // The given format property is not stored: it is parsed into parts, from which Impl builds its
    // own source format again.
    Details::SourceParts parts = Details::ParseSourceFormat(*format);
    return new MediaSourceInfo(new Impl(ioPath(source->GetString()), std::move(parts), duration->GetInt64()));
}

void MediaSourceInfo::Serialize(Core::Property& out) const
{
    out.SetChildT(KEY_SOURCE, m_impl->path.utf8string());
    out.SetChildT(KEY_DURATION, m_impl->duration);
    Core::Property& format = out.SetChild(KEY_SOURCE_FORMAT);
    format = m_impl->sourceFormat;
    // The name is set after the assignment, so that the child carries the key Create looks up,
    // whatever name sourceFormat has.
    format.SetName(KEY_SOURCE_FORMAT);
}

// This getter and the others returning references point into Impl, so the caller must hold the
// object for as long as it uses the result.
const ioPath& MediaSourceInfo::GetSourceName() const
{
    return m_impl->path;
}

std::int64_t MediaSourceInfo::GetFileDuration() const
{
    return m_impl->duration;
}

const Core::Property& MediaSourceInfo::GetSourceFormat() const
{
    return m_impl->sourceFormat;
}

boost::intrusive_ptr<const Conf::IFormatFile> MediaSourceInfo::GetFormatFile() const
{
    return m_impl->parts.formatFile;
}

const std::vector<boost::intrusive_ptr<const Conf::IFormatCodec>>& MediaSourceInfo::GetCodecs() const
{
    return m_impl->parts.codecs;
}

// Null when probing was not asked for a preview or found no video stream, or when the caller of
// the second Create passed none.
boost::intrusive_ptr<const Proc::IDataVideo> MediaSourceInfo::GetPreview() const
{
    return m_impl->parts.preview;
}

long MediaSourceInfo::AddRef() const
{
    return m_refCount.AddRef();
}

long MediaSourceInfo::GetRefCount() const
{
    return m_refCount.GetRefCount();
}

long MediaSourceInfo::Release() const
{
    // The count is kept in a local because m_refCount no longer exists once the object has deleted
    // itself.
    const long count = m_refCount.Release();
    if (count == 0)
        delete this;
    return count;
}
}
