/*
 * Chooses the codec for a file to be saved from its extension alone, without opening the file;
 * several spellings may lead to one codec.
 */
#include "SavedFormats.h"

#include <Korvel/Conf/IFormatCodecVideo.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

namespace PicCoreHost
{
std::optional<SavedFormat> SavedFormatOf(const std::string& file)
{
    using Video = Korvel::Conf::IFormatCodecVideo;
    std::string extension = std::filesystem::path(file).extension().string();
    // The extension still has its dot here: "a.PNG" gives ".PNG", while "a." gives just "." and
    // "a" nothing, and both of those end here.
    if (extension.size() < 2)
        return std::nullopt;
    extension.erase(0, 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::map<std::string, std::string> codecs{
        {"png", Video::CODEC_ID_PNG},  {"jpg", Video::CODEC_ID_MJPEG}, {"jpeg", Video::CODEC_ID_MJPEG},
        {"tif", Video::CODEC_ID_TIFF}, {"tiff", Video::CODEC_ID_TIFF}, {"bmp", Video::CODEC_ID_BMP},
        {"pgm", Video::CODEC_ID_PGM}};
    const auto codec = codecs.find(extension);
    if (codec == codecs.end())
        return std::nullopt;
    // Compares the codec, not the extension, so jpg and jpeg both count.
    return SavedFormat{codec->second, extension, codec->second == Video::CODEC_ID_MJPEG};
}
}
