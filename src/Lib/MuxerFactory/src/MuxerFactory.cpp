/*
 * Turns a path and metadata into a format file description and passes both to the core, which
 * makes the muxer. The preset form goes straight to the core and does not consult the forced name.
 */
#include <MuxerFactory/MuxerFactory.h>

#include <Korvel/Conf/IFormatFile.h>
#include <Korvel/Core/FileMuxer.h>

#include <utility>

namespace Korvel::Rv
{
using Conf::IFormatFile;

struct MuxerFactory::Impl
{
    std::string forcedContainer;

    // The container name for a path: the forced name, else by extension, else empty.
    std::string GetFormatName(const ioPath& path) const
    {
        // An empty name means no container is forced, which is how the default constructor gets
        // its behaviour.
        if (!forcedContainer.empty())
            return forcedContainer;
        // The extension includes its dot and is compared in exact case, so "clip.MKV" matches
        // nothing.
        const ioPath extension = path.extension();
        if (extension == ioPath(".mkv"))
            return IFormatFile::FORMAT_MATROSKA;
        if (extension == ioPath(".mp4"))
            return IFormatFile::FORMAT_MP4;
        if (extension == ioPath(".webm"))
            return IFormatFile::FORMAT_WEBM;
        return std::string();
    }
};

MuxerFactory::MuxerFactory() : MuxerFactory(std::string()) {}

MuxerFactory::MuxerFactory(std::string containerName) : m_impl(new Impl{std::move(containerName)}) {}

// Defined here because destroying m_impl needs the complete Impl type.
MuxerFactory::~MuxerFactory() = default;

boost::intrusive_ptr<Proc::IMuxer> MuxerFactory::CreateMuxer(const ioPath& path, const std::string& metadata) const
{
    const boost::intrusive_ptr<IFormatFile> formatFile = IFormatFile::Create();
    (*formatFile)[IFormatFile::TAG_CONTAINER] = m_impl->GetFormatName(path);
    formatFile->SetKorvelSpecificMetadata(metadata);
    return Core::CreateFileMuxer(path, formatFile);
}

boost::intrusive_ptr<Proc::IMuxer> MuxerFactory::CreateMuxer(const ioPath& path,
                                                            boost::intrusive_ptr<const Conf::IPreset> preset) const
{
    return Core::CreatePresetMuxer(path, preset);
}
}
