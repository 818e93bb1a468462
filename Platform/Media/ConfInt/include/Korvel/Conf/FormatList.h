#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Korvel::Conf
{
// Every container name the layer knows, in a fixed order (the muxer plug-in registers one
// creator per name). Matroska comes first.
const std::vector<std::string>& GetFormatList();

// (container name, file extension without dot) pairs. Where two containers share an extension
// the pair that should win comes later (mp4 after psp/ipod).
const std::vector<std::pair<std::string, std::string>>& GetFormatExtensionList();

// Extensions (without dot) of a group: IFormatFile::GROUP_ALL_IMAGES gives every image extension,
// a container name gives that container's extensions; any other group gives an empty list.
std::vector<std::string> GetSupportedFormatExtensions(const std::string& group);

// A short Latin-1 description of a group for file dialogs; empty for a group without one.
std::string GetFormatExtentionTip(const std::string& group);

// True for image2, image2pipe and the still-image names written through image2 ("png", "jpeg" ...).
bool IsImageContainer(const std::string& name);

// True when the container wants codec headers out of band (FFmpeg's AVFMT_GLOBALHEADER of the
// output format the muxer uses for this name); false for an unknown name.
bool FormatHasGlobalHeader(const std::string& container);

// True when the codec's encoder produces a global header (extradata) when asked to
// (h264, hevc, aac, vorbis, opus, flac, mpeg4, theora, alac).
bool CodecHasGlobalHeader(const std::string& codecId);

// The FFmpeg output-format short name the muxer uses for a container name of GetFormatList()
// (aliases resolved: "wmv" -> "asf", "m4a" -> "ipod", image names -> "image2" ...); a name that
// is no alias is returned unchanged.
std::string GetMuxerFormatName(const std::string& container);
}
