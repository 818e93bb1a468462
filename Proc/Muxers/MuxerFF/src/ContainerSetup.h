#pragma once

#include <Korvel/Conf/IFormatFile.h>

#include <string>
#include <utility>
#include <vector>

namespace Korvel::Proc::MuxerDetails
{
// What FFmpeg is asked to write for a container name: the output format's short name and the
// muxer options handed to the header, in the order they are set.
struct ContainerSetup
{
    std::string formatName;
    std::vector<std::pair<std::string, std::string>> options;
};

// Maps the format file's TAG_CONTAINER to the FFmpeg format and options: MP4 with its PSP/iPod
// variants and "movflags", MOV, the ASF/MPEG/VOB/IPOD aliases, DVD/VCD/SVCD rates and packet
// sizes, MPEG-TS copy-ts, image containers to image2; any other name is used as it is.
ContainerSetup ResolveContainer(const Conf::IFormatFile& formatFile);
}
