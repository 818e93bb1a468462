/*
 * Translates a format file's container name into the FFmpeg output format name and the muxer
 * options that go with it. Mp4 takes a separate path, because mode flags change both its format
 * and its options. Other names are compared in turn and the first match decides; a name that
 * matches nothing is passed on unchanged with no options.
 */
#include "ContainerSetup.h"

#include <Korvel/Conf/FormatList.h>

namespace Korvel::Proc::MuxerDetails
{
namespace
{
using F = Conf::IFormatFile;

// A muxer flag counts when it exists and is true.
bool IsSet(const F& formatFile, const std::string& tag)
{
    return formatFile.GetTag<bool>(tag, false);
}

bool IsOneOf(const std::string& name, std::initializer_list<const std::string*> names)
{
    for (const std::string* candidate : names)
        if (name == *candidate)
            return true;
    return false;
}

ContainerSetup ResolveMp4(const F& formatFile)
{
    ContainerSetup setup;
    // PSP mode wins when both mode flags are set, since the iPod flag counts only without it.
    const bool psp = IsSet(formatFile, F::TAG_PSP_MODE);
    const bool ipod = !psp && IsSet(formatFile, F::TAG_IPOD_MODE);
    setup.formatName = psp ? F::FORMAT_PSP : ipod ? F::FORMAT_IPOD : F::FORMAT_MP4;

    std::string movflags;
    // Flags are joined into one movflags value, for example "+faststart+use_metadata_tags". The
    // leading plus makes FFmpeg add a flag to those already set instead of replacing them.
    if (IsSet(formatFile, F::TAG_PROGRESSIVE_READ))
        movflags += "+faststart";
    if (!psp && !ipod && !IsSet(formatFile, F::TAG_MP4_ITUNES_COMPATIBLE_MODE))
        movflags += "+use_metadata_tags";
    // With no flag chosen the option is left out, so FFmpeg's default stays.
    if (!movflags.empty())
        setup.options.emplace_back("movflags", movflags);
    return setup;
}
}

ContainerSetup ResolveContainer(const Conf::IFormatFile& formatFile)
{
    const std::string name = formatFile.GetContainer();
    if (name == F::FORMAT_MP4)
        return ResolveMp4(formatFile);

    // Starts with an empty option list; branches that set only the format name leave it empty.
    ContainerSetup setup;
    if (name == F::FORMAT_MOV)
    {
        setup.formatName = F::FORMAT_MOV;
        // Of the mode flags, only this one affects mov; the PSP, iPod and progressive-read flags
        // are consulted for mp4 alone.
        if (!IsSet(formatFile, F::TAG_MP4_ITUNES_COMPATIBLE_MODE))
            setup.options.emplace_back("movflags", "+use_metadata_tags");
    }
    else if (IsOneOf(name, {&F::FORMAT_WMV, &F::FORMAT_WMA}))
        setup.formatName = F::FORMAT_ASF;
    else if (IsOneOf(name, {&F::FORMAT_MPEG1VIDEO, &F::FORMAT_WTV}))
        setup.formatName = F::FORMAT_MPEG;
    else if (name == F::FORMAT_MPEG2VIDEO)
        setup.formatName = F::FORMAT_VOB;
    else if (name == F::FORMAT_DVD)
    {
        setup.formatName = F::FORMAT_DVD;
        setup.options = {{"muxrate", "10080000"}, {"packetsize", "2048"}};
    }
    else if (name == F::FORMAT_VCD)
    {
        setup.formatName = F::FORMAT_VCD;
        setup.options = {{"muxrate", "1411200"}, {"packetsize", "2324"}};
    }
    else if (name == F::FORMAT_SVCD)
    {
        setup.formatName = F::FORMAT_SVCD;
        setup.options = {{"packetsize", "2324"}};
    }
    else if (name == F::FORMAT_MPEG2TS)
    {
        setup.formatName = F::FORMAT_MPEGTS;
        // Asks FFmpeg's MPEG-TS muxer not to offset the packets' time stamps.
        setup.options = {{"mpegts_copyts", "1"}};
    }
    else if (IsOneOf(name, {&F::FORMAT_M4A, &F::FORMAT_M4B, &F::FORMAT_M4R, &F::FORMAT_M4V, &F::FORMAT_F4A}))
        setup.formatName = F::FORMAT_IPOD;
    else if (Conf::IsImageContainer(name))
        setup.formatName = F::FORMAT_IMAGE2;
    else
        setup.formatName = name;
    return setup;
}
}
