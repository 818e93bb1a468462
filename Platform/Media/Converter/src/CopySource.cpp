/*
 * Finds out whether a recording's packets can be copied and whether a preset would leave its
 * formats alone. ProbeCopySource opens the file, checks its streams and looks for a reencoder that
 * can continue the pictures; an empty result means the export has to encode. What it learns is
 * kept in a CopySource, so PresetKeepsSource can compare any number of presets without opening the
 * file again.
 */
#include "CopySource.h"

#include "PresetFilters.h"
#include "Reencoder.h"

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Core/DataInputFF.h>
#include <Korvel/Proc/IParser.h>
#include <Korvel/Proc/SettingsParser.h>

#include <boost/exception/diagnostic_information.hpp>
#include <glog/logging.h>

namespace Korvel::Rv::Converting
{
namespace
{
// The path may be that of the recording itself, which is no sibling, so both the difference and
// the existence count.
bool HasSibling(const IProject& project, const std::string& group)
{
    const Korvel::ioPath path = project.GetOutputFile(MEDIA_TYPE_VIDEO, group).path;
    return path != project.GetFilePath() && path.exists();
}

// The first packet of stream `index`; empty when the input has none.
std::vector<std::uint8_t> FirstPacketOf(Proc::IParser& parser, unsigned index)
{
    // Moves the parser forward and drops packets of other streams on the way. The bytes are copied
    // because the packet lives only for one turn of the loop.
    while (const auto packet = parser.ReadPacket())
        if (packet->GetStreamIndex() == static_cast<int>(index))
            return std::vector<std::uint8_t>(packet->GetData(), packet->GetData() + packet->GetSize());
    return {};
}
}

std::optional<CopySource> ProbeCopySource(const IProject& project)
{
    if (HasSibling(project, "pip") || HasSibling(project, "other"))
        return std::nullopt;
    CopySource source;
    source.file = project.GetFilePath();
    try
    {
        const auto parser = Core::CoreManager::Instance().GetParserFactory()->CreateParser(
            Core::DataInputFF::Create(source.file), Proc::SettingsParser());
        for (unsigned i = 0; i < parser->GetStreamCount(); ++i)
        {
            const auto format = parser->GetStreamFormat(i);
            if (!format)
                continue;
            if (format->GetMediaType() == MEDIA_TYPE_VIDEO)
            {
                if (source.video)
                    return std::nullopt;
                source.video = boost::dynamic_pointer_cast<const Conf::IFormatCodecVideo>(format);
                source.videoIndex = i;
            }
            else if (format->GetMediaType() == MEDIA_TYPE_AUDIO)
            {
                if (source.audio)
                    return std::nullopt;
                source.audio = boost::dynamic_pointer_cast<const Conf::IFormatCodecAudio>(format);
                source.audioIndex = i;
            }
        }
        // A failed cast leaves a null format. An audioIndex without audio is a sound stream of
        // unusable format; without this test the recording would pass as silent.
        if (!source.video || (source.audioIndex && !source.audio))
            return std::nullopt;
        source.duration = parser->GetDuration();
        source.reencoder = FindReencoder(*source.video, FirstPacketOf(*parser, source.videoIndex));
        if (!source.reencoder)
            return std::nullopt;
    }
    catch (...)
    {
        // A file that cannot be opened or parsed is no error here: the reason goes to the verbose
        // log and the recording counts as not copyable.
        VLOG(1) << "The recording " << source.file.utf8string()
                << " is not copied: " << boost::current_exception_diagnostic_information();
        return std::nullopt;
    }
    return source;
}

bool PresetKeepsSource(const Conf::IPreset& preset, const CopySource& source)
{
    // Expects a source from a successful probe, whose video is never null.
    std::vector<std::uint32_t> audioSlots;
    preset.GetStreamIndices(Conf::IPreset::STREAM_TYPE_AUDIO, audioSlots);
    if (!KeepsVideoFormat(preset, *source.video))
        return false;
    // Sound is compared only when the recording has some and the preset has a slot for it.
    return !source.audio || audioSlots.empty() || KeepsAudioFormat(preset, *source.audio);
}
}
