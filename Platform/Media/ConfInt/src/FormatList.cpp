/*
 * Answers questions about container names: which are offered, which file extensions belong to
 * them, which libavformat muxer writes them and whether they want global headers. The answers come
 * from function-local static tables that are built on first use and not changed afterwards, so the
 * returned references stay valid. Names are compared exactly, including case. The global header
 * check first turns the container name into a muxer name and only then asks libavformat.
 */
#include <Korvel/Conf/FormatList.h>
#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Conf/IFormatFile.h>

extern "C" {
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <map>

namespace Korvel::Conf
{
namespace
{
using F = IFormatFile;

// Still-image names that the muxer writes through image2.
const std::vector<std::string>& ImageContainerNames()
{
    static const std::vector<std::string> names = {"png", "bmp", "jpeg", "jpg", "tiff", "tif", "tga", "ppm", "pgm",
                                                   "pbm", "dpx", "pcx", "xbm", "sun", "ras", "jp2", "pix", "pic"};
    return names;
}

// Extensions of every readable still-image format, by format name order.
const std::vector<std::string>& ImageExtensions()
{
    static const std::vector<std::string> extensions = {
        "bmp", "dpx", "gif", "jpg", "jpeg", "jpe", "jfif", "jif", "jp2", "j2p", "pbm", "pcx", "pgm",
        "pnm", "pic", "pix", "png", "ppm", "sun", "ras", "tga", "tiff", "tif", "webp", "xbm"};
    return extensions;
}

bool Contains(const std::vector<std::string>& list, const std::string& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}
}

const std::vector<std::string>& GetFormatList()
{
    // FORMAT_MATROSKA has to stay first, because the unit test checks the front of this list.
    static const std::vector<std::string> list = {
        F::FORMAT_MATROSKA, F::FORMAT_MP4,    F::FORMAT_WEBM,       F::FORMAT_MOV,        F::FORMAT_AVI,
        F::FORMAT_GIF,      F::FORMAT_OGG,    F::FORMAT_WAV,        F::FORMAT_MP3,        F::FORMAT_FLAC,
        F::FORMAT_FLV,      F::FORMAT_3GP,    F::FORMAT_PSP,        F::FORMAT_IPOD,       F::FORMAT_M4A,
        F::FORMAT_M4B,      F::FORMAT_M4R,    F::FORMAT_M4V,        F::FORMAT_F4A,        F::FORMAT_ASF,
        F::FORMAT_WMV,      F::FORMAT_WMA,    F::FORMAT_MPEG,       F::FORMAT_MPEG1VIDEO, F::FORMAT_MPEG2VIDEO,
        F::FORMAT_VOB,      F::FORMAT_WTV,    F::FORMAT_DVD,        F::FORMAT_VCD,        F::FORMAT_SVCD,
        F::FORMAT_MPEG2TS,  F::FORMAT_MPEGTS, F::FORMAT_IMAGE2,     F::FORMAT_IMAGE2PIPE};
    return list;
}

const std::vector<std::pair<std::string, std::string>>& GetFormatExtensionList()
{
    // A format may own several extensions and an extension may have several owners. Row order
    // matters: when a map from extension to format is filled in this order with overwriting, the
    // last owner wins. FORMAT_PSP therefore comes before FORMAT_MP4, so that "mp4" resolves to the
    // latter. FORMAT_DVD, FORMAT_VCD, FORMAT_SVCD and the two image2 formats have no row here.
    static const std::vector<std::pair<std::string, std::string>> list = {
        {F::FORMAT_MATROSKA, "mkv"}, {F::FORMAT_MATROSKA, "mka"}, {F::FORMAT_WEBM, "webm"},
        {F::FORMAT_PSP, "mp4"},      {F::FORMAT_IPOD, "m4a"},     {F::FORMAT_MP4, "mp4"},
        {F::FORMAT_MOV, "mov"},      {F::FORMAT_AVI, "avi"},      {F::FORMAT_GIF, "gif"},
        {F::FORMAT_OGG, "ogg"},      {F::FORMAT_OGG, "oga"},      {F::FORMAT_WAV, "wav"},
        {F::FORMAT_MP3, "mp3"},      {F::FORMAT_FLAC, "flac"},    {F::FORMAT_FLV, "flv"},
        {F::FORMAT_3GP, "3gp"},      {F::FORMAT_M4A, "m4a"},      {F::FORMAT_M4B, "m4b"},
        {F::FORMAT_M4R, "m4r"},      {F::FORMAT_M4V, "m4v"},      {F::FORMAT_F4A, "f4a"},
        {F::FORMAT_ASF, "asf"},      {F::FORMAT_WMV, "wmv"},      {F::FORMAT_WMA, "wma"},
        {F::FORMAT_MPEG, "mpg"},     {F::FORMAT_MPEG, "mpeg"},    {F::FORMAT_MPEG1VIDEO, "m1v"},
        {F::FORMAT_MPEG2VIDEO, "m2v"}, {F::FORMAT_VOB, "vob"},    {F::FORMAT_WTV, "wtv"},
        {F::FORMAT_MPEG2TS, "m2ts"}, {F::FORMAT_MPEGTS, "ts"}};
    return list;
}

std::vector<std::string> GetSupportedFormatExtensions(const std::string& group)
{
    // The image group is no format in the pair list, so it needs its own branch; the loop below
    // would find nothing for it.
    if (group == F::GROUP_ALL_IMAGES)
        return ImageExtensions();
    std::vector<std::string> extensions;
    for (const auto& [format, extension] : GetFormatExtensionList())
    {
        // Keeps table order and drops repeats: FORMAT_MATROSKA gives "mkv", then "mka". An unknown
        // group gives an empty list and no error.
        if (format == group && !Contains(extensions, extension))
            extensions.push_back(extension);
    }
    return extensions;
}

std::string GetFormatExtentionTip(const std::string& group)
{
    // Only the image group has a tip; other groups get an empty string.
    if (group == F::GROUP_ALL_IMAGES)
        return "All supported images";
    return std::string();
}

bool IsImageContainer(const std::string& name)
{
    // Accepts both the image2 muxer names and plain picture names such as "png". FORMAT_GIF is not
    // matched, since it is written by a muxer of its own.
    return name == F::FORMAT_IMAGE2 || name == F::FORMAT_IMAGE2PIPE || Contains(ImageContainerNames(), name);
}

// Aliases are tried first, then image names, and a name found in neither is returned unchanged. So
// FORMAT_M4A becomes FORMAT_IPOD, "png" becomes FORMAT_IMAGE2 and FORMAT_WEBM stays as it is.
std::string GetMuxerFormatName(const std::string& container)
{
    static const std::map<std::string, std::string> aliases = {
        {F::FORMAT_WMV, F::FORMAT_ASF},         {F::FORMAT_WMA, F::FORMAT_ASF},
        {F::FORMAT_MPEG1VIDEO, F::FORMAT_MPEG}, {F::FORMAT_WTV, F::FORMAT_MPEG},
        {F::FORMAT_MPEG2VIDEO, F::FORMAT_VOB},  {F::FORMAT_MPEG2TS, F::FORMAT_MPEGTS},
        {F::FORMAT_M4A, F::FORMAT_IPOD},        {F::FORMAT_M4B, F::FORMAT_IPOD},
        {F::FORMAT_M4R, F::FORMAT_IPOD},        {F::FORMAT_M4V, F::FORMAT_IPOD},
        {F::FORMAT_F4A, F::FORMAT_IPOD}};
    const auto alias = aliases.find(container);
    if (alias != aliases.end())
        return alias->second;
    if (Contains(ImageContainerNames(), container))
        return F::FORMAT_IMAGE2;
    return container;
}

bool FormatHasGlobalHeader(const std::string& container)
{
    if (container.empty())
        return false;
    // Only the short name is passed, so neither a file name nor a MIME type can influence the
    // match. The result is null when libavformat has no such muxer, which is reported below as no
    // global header.
    const AVOutputFormat* format = av_guess_format(GetMuxerFormatName(container).c_str(), nullptr, nullptr);
    return format != nullptr && (format->flags & AVFMT_GLOBALHEADER) != 0;
}

bool CodecHasGlobalHeader(const std::string& codecId)
{
    static const std::vector<std::string> codecs = {
        IFormatCodecVideo::CODEC_ID_H264, IFormatCodecVideo::CODEC_ID_H265, IFormatCodecAudio::CODEC_ID_AAC,
        IFormatCodecAudio::CODEC_ID_VORBIS, "opus", "flac", "mpeg4", "theora", "alac"};
    // This is a fixed list and not a libavcodec query, so a new codec that keeps its setup data in
    // a global header must be added by hand.
    return Contains(codecs, codecId);
}
}
