#pragma once

#include <Korvel/Conf/IFormat.h>

#include <boost/intrusive_ptr.hpp>

#include <string>

namespace Korvel::Conf
{
// Description of a container: its name (TAG_CONTAINER, an FFmpeg output-format short name or
// one of the aliases below), container metadata tags, muxer flags and the program's own
// metadata document (written by the muxer under "korvelMetadata").
class IFormatFile : public virtual IFormat
{
public:
    // A new empty description (no container name).
    static boost::intrusive_ptr<IFormatFile> Create();
    // Independent deep copy.
    virtual boost::intrusive_ptr<IFormatFile> Clone() const = 0;

    // TAG_CONTAINER as text; empty when absent.
    virtual std::string GetContainer() const = 0;
    virtual void SetContainer(const std::string& name) = 0;

    // The program's own metadata document. A non-empty text sets it, an empty text removes it;
    // Exists... is true only while a non-empty text is set.
    virtual void SetKorvelSpecificMetadata(const std::string& text) = 0;
    virtual std::string GetKorvelSpecificMetadata() const = 0; // empty when none
    virtual bool ExistsKorvelSpecificMetadata() const = 0;

    // Own-property keys.
    static const std::string TAG_CONTAINER;                 // "container"
    static const std::string TAG_KORVEL_SPECIFIC_METADATA;  // "korvel_specific_metadata"

    // Container metadata tags (text values).
    static const std::string TAG_TITLE;
    static const std::string TAG_ARTIST;
    static const std::string TAG_ALBUM;
    static const std::string TAG_ALBUM_ARTIST;
    static const std::string TAG_COMMENT;
    static const std::string TAG_COMPOSER;
    static const std::string TAG_COPYRIGHT;
    static const std::string TAG_CREATION_TIME;
    static const std::string TAG_DATE;
    static const std::string TAG_DISC;
    static const std::string TAG_ENCODER;
    static const std::string TAG_ENCODED_BY;
    static const std::string TAG_GENRE;
    static const std::string TAG_PERFORMER;
    static const std::string TAG_PUBLISHER;
    static const std::string TAG_TRACK;
    static const std::string TAG_YEAR;
    static const std::string TAG_ENCRYPTION;
    static const std::string TAG_SERVICE_NAME;
    static const std::string TAG_SERVICE_PROVIDER;
    static const std::string TAG_VARIANT_BITRATE;
    static const std::string TAG_FILENAME;
    static const std::string TAG_FILE_EXTENSION;
    static const std::string TAG_FILE_PATH;
    static const std::string TAG_FORMAT_FILE_SIZE;
    static const std::string TAG_FILE_CREATE_TIME;
    static const std::string TAG_FILE_MODIFY_TIME;
    static const std::string TAG_FILE_LAST_ACCESS_TIME;

    // Muxer flags (bool values).
    static const std::string TAG_PSP_MODE;
    static const std::string TAG_IPOD_MODE;
    static const std::string TAG_PROGRESSIVE_READ;
    static const std::string TAG_MP4_ITUNES_COMPATIBLE_MODE;

    // Implementation name of the FFmpeg muxers ("FFMPEG_IMPL").
    static const std::string MUXER_FFMPEG_IMPL;

    // Container names. Values are FFmpeg output-format short names, except the aliases that the
    // muxer maps (wmv, wma -> asf; mpeg1video, wtv -> mpeg; mpeg2video -> vob; mpeg2ts -> mpegts;
    // m4a, m4b, m4r, m4v, f4a -> ipod; image names -> image2).
    static const std::string FORMAT_MATROSKA;   // "matroska"
    static const std::string FORMAT_MP4;        // "mp4"
    static const std::string FORMAT_WEBM;       // "webm"
    static const std::string FORMAT_MOV;        // "mov"
    static const std::string FORMAT_PSP;        // "psp"
    static const std::string FORMAT_IPOD;       // "ipod"
    static const std::string FORMAT_ASF;        // "asf"
    static const std::string FORMAT_WMV;        // "wmv"
    static const std::string FORMAT_WMA;        // "wma"
    static const std::string FORMAT_MPEG;       // "mpeg"
    static const std::string FORMAT_MPEG1VIDEO; // "mpeg1video"
    static const std::string FORMAT_MPEG2VIDEO; // "mpeg2video"
    static const std::string FORMAT_VOB;        // "vob"
    static const std::string FORMAT_WTV;        // "wtv"
    static const std::string FORMAT_DVD;        // "dvd"
    static const std::string FORMAT_VCD;        // "vcd"
    static const std::string FORMAT_SVCD;       // "svcd"
    static const std::string FORMAT_MPEG2TS;    // "mpeg2ts"
    static const std::string FORMAT_MPEGTS;     // "mpegts"
    static const std::string FORMAT_M4A;        // "m4a"
    static const std::string FORMAT_M4B;        // "m4b"
    static const std::string FORMAT_M4R;        // "m4r"
    static const std::string FORMAT_M4V;        // "m4v"
    static const std::string FORMAT_F4A;        // "f4a"
    static const std::string FORMAT_IMAGE2;     // "image2"
    static const std::string FORMAT_IMAGE2PIPE; // "image2pipe"
    static const std::string FORMAT_AVI;        // "avi"
    static const std::string FORMAT_GIF;        // "gif"
    static const std::string FORMAT_OGG;        // "ogg"
    static const std::string FORMAT_WAV;        // "wav"
    static const std::string FORMAT_MP3;        // "mp3"
    static const std::string FORMAT_FLAC;       // "flac"
    static const std::string FORMAT_FLV;        // "flv"
    static const std::string FORMAT_3GP;        // "3gp"

    // Group of every readable image format (GetSupportedFormatExtensions, GetFormatExtentionTip).
    static const std::string GROUP_ALL_IMAGES; // "all_images"
};
}
