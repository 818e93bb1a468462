#include <MuxerFactory/MuxerFactory.h>

#include <Korvel/Conf/IFormatFile.h>
#include <Korvel/Core/CoreManager.h>
#include <Korvel/Core/DataOutputFF.h>
#include <Korvel/Exception.h>

#include <boost/throw_exception.hpp>

#include <stdexcept>
#include <utility>

namespace Korvel::Rv
{
namespace
{
using Conf::IFormatFile;

// A muxer that cannot be made leaves no empty file behind in the user's folder.
boost::intrusive_ptr<Proc::IMuxer> CreateCoreMuxer(const ioPath& path,
                                                   const boost::intrusive_ptr<IFormatFile>& formatFile)
{
    const auto muxerFactory = Core::CoreManager::Instance().GetMuxerFactory();
    const boost::intrusive_ptr<Core::DataOutputFF> output = Core::DataOutputFF::Create(path);
    try
    {
        return muxerFactory->CreateMuxer(formatFile, output);
    }
    catch (...)
    {
        output->DiscardReservation();
        throw;
    }
}
}

struct MuxerFactory::Impl
{
    std::string forcedContainer;

    // The container name for a path: the forced name, else by extension, else empty.
    std::string GetFormatName(const ioPath& path) const
    {
        if (!forcedContainer.empty())
            return forcedContainer;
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

MuxerFactory::~MuxerFactory() = default;

boost::intrusive_ptr<Proc::IMuxer> MuxerFactory::CreateMuxer(const ioPath& path, const std::string& metadata) const
{
    const boost::intrusive_ptr<IFormatFile> formatFile = IFormatFile::Create();
    (*formatFile)[IFormatFile::TAG_CONTAINER] = m_impl->GetFormatName(path);
    formatFile->SetKorvelSpecificMetadata(metadata);
    return CreateCoreMuxer(path, formatFile);
}

boost::intrusive_ptr<Proc::IMuxer> MuxerFactory::CreateMuxer(const ioPath& path,
                                                            boost::intrusive_ptr<const Conf::IPreset> preset) const
{
    if (!preset)
        boost::throw_exception(Korvel::AddStack(std::invalid_argument("No output preset")), BOOST_CURRENT_LOCATION);
    const boost::intrusive_ptr<IFormatFile> formatFile = IFormatFile::Create();
    if (const auto presetFormat = preset->GetFormatFile())
    {
        formatFile->SetProperty(presetFormat->GetProperty());
        formatFile->SetMetadata(presetFormat->GetMetadata());
    }
    return CreateCoreMuxer(path, formatFile);
}
}
