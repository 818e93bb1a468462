#pragma once

#include <Korvel/Conf/IFormatCodec.h>
#include <Korvel/Conf/IFormatFile.h>
#include <Korvel/Core/Property.h>
#include <Korvel/PropagateConstPtr.h>
#include <Korvel/Proc/IDataVideo.h>
#include <Korvel/RefCount.h>
#include <Korvel/ioPath.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Korvel::ClientAPI
{
// What a media file holds: its container, its streams, its duration and, when asked for, a
// preview picture.
//
// The source format (GetSourceFormat()) is a property tree with the children
//   "container"  the container description (IFormatFile own property)
//   "metadata"   the container's metadata (text children)
//   "streams"    one child per stream: "media_type" (1 video, 2 audio) and "codec" (the codec
//                description's own property)
// and, when a preview was made, PREVIEW_DATA (the RGBA bytes, PREVIEW_LINESIZE bytes per row),
// PREVIEW_WIDTH, PREVIEW_HEIGHT and PREVIEW_LINESIZE (64-bit integers).
class MediaSourceInfo : public virtual IRefCountable
{
public:
    // Request parameters and source-format keys.
    static const std::string DVD;                 // "dvd": bool, the path is a DVD
    static const std::string DVD_TITLES;          // "dvd_titles": title numbers (int64 children)
    static const std::string PREVIEW_NEEDED;      // "preview_needed": bool
    static const std::string PREVIEW_WIDTH;       // "preview_width": int64, box to fit the preview in
    static const std::string PREVIEW_HEIGHT;      // "preview_height": int64
    static const std::string PREVIEW_TIMEPERCENT; // "preview_timepercent": int64, position in % of the duration
    static const std::string PREVIEW_TIMELIMIT;   // "preview_timelimit": int64 µs, latest position
    static const std::string PREVIEW_DATA;        // "preview_data": RGBA bytes in a text value
    static const std::string PREVIEW_LINESIZE;    // "preview_linesize": int64, bytes per row

    // Probes a local file (no other protocol is ever opened). With PREVIEW_NEEDED true it decodes
    // the frame at min(duration x PREVIEW_TIMEPERCENT / 100, PREVIEW_TIMELIMIT), scales it to fit
    // PREVIEW_WIDTH x PREVIEW_HEIGHT keeping the display aspect, and keeps it as RGBA.
    // Failures throw Korvel::Proc::ProcException with TagTranscodingErrorCode and TagFilename:
    // 2 the file does not exist, 3 it cannot be opened, 4 it is no readable media file (corrupt,
    // truncated, no stream), 5 no preview frame could be decoded.
    static boost::intrusive_ptr<MediaSourceInfo> Create(const ioPath& path, const Core::Property& params);
    // From parts already known (a DVD title). The preview, when given and PREVIEW_NEEDED is set,
    // is scaled and converted like a probed one; otherwise it is kept as it is.
    static boost::intrusive_ptr<MediaSourceInfo> Create(
        const ioPath& path, const boost::intrusive_ptr<Conf::IFormatFile>& formatFile,
        const std::vector<boost::intrusive_ptr<const Conf::IFormatCodec>>& codecs, long long duration,
        const boost::intrusive_ptr<Proc::IDataVideo>& preview, const Core::Property& params);
    // From the tree Serialize() writes. An inconsistent tree throws ProcException (code 4) or the
    // property tree's exceptions; nothing is trusted (sizes are checked against the data).
    static boost::intrusive_ptr<MediaSourceInfo> Create(const Core::Property& serialized);

    // Writes "source" (UTF-8 path), "duration" (int64 µs) and "source_format" (the tree above)
    // into `out`, replacing children of those names.
    void Serialize(Core::Property& out) const;

    const ioPath& GetSourceName() const;
    // Microseconds; 0 when unknown.
    std::int64_t GetFileDuration() const;
    const Core::Property& GetSourceFormat() const;

    boost::intrusive_ptr<const Conf::IFormatFile> GetFormatFile() const;
    const std::vector<boost::intrusive_ptr<const Conf::IFormatCodec>>& GetCodecs() const;
    // The preview picture (PixFmt RGBA) or null.
    boost::intrusive_ptr<const Proc::IDataVideo> GetPreview() const;

    long AddRef() const override;
    long GetRefCount() const override;
    long Release() const override;

    ~MediaSourceInfo() override;
    MediaSourceInfo(const MediaSourceInfo&) = delete;
    MediaSourceInfo& operator=(const MediaSourceInfo&) = delete;

private:
    struct Impl;
    explicit MediaSourceInfo(Impl* impl);

    mutable RefCountImpl m_refCount;
    PropagateConstPtr<Impl, UniquePtr> m_impl;
};
}
