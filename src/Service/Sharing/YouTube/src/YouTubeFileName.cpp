/*
 * Makes a local file name from a video title, cutting the title to leave room for the dot and
 * extension.
 */
#include "Korvel/Rv/Sharing/YouTube/YouTubeFileName.h"

#include <Korvel/Rv/Sharing/SharingUtil.h>

namespace Korvel::Rv::Service::Sharing::YouTube
{
namespace
{
bool IsContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}
}

std::string LocalFileName(const QString& title, const std::string& extension)
{
    std::string stem = FixFileNameForOS(title.simplified().toUtf8().toStdString());
    const std::size_t room = MAX_FILE_NAME_BYTES - std::min(MAX_FILE_NAME_BYTES - 1, extension.size() + 1);
    if (stem.size() > room)
    {
        // Never splits a UTF-8 character: "aé" with room 2 steps back to 1 and keeps "a".
        std::size_t end = room;
        while (end > 0 && IsContinuationByte(stem[end]))
            --end;
        stem.resize(end);
    }
    return stem + "." + extension;
}
}
