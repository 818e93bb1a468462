#pragma once

#include <Korvel/Conf/IFormatFile.h>
#include <Korvel/Core/IDataOutput.h>
#include <Korvel/Proc/IImplInfo.h>
#include <Korvel/Proc/IMuxer.h>

#include <boost/intrusive_ptr.hpp>

#include <string>

namespace Korvel::Proc
{
// Maker of muxers for one container name (GetName()) and implementation (GetImplName(),
// IFormatFile::MUXER_FFMPEG_IMPL for the FFmpeg plug-in). Registered through IMuxerRegistry.
// The order of the operations (IsExist, Create) is part of the contract.
class IMuxerCreator : public IImplInfo
{
public:
    IMuxerCreator(bool hardware, std::string containerName, std::string implName)
        : IImplInfo(hardware, std::move(containerName), std::move(implName))
    {
    }

    // Whether the implementation can be used on this machine.
    virtual bool IsExist() const = 0;
    // A new muxer writing `formatFile`'s container into `output`; construction failures propagate.
    virtual boost::intrusive_ptr<IMuxer> Create(boost::intrusive_ptr<const Conf::IFormatFile> formatFile,
                                                boost::intrusive_ptr<Core::IDataOutput> output) const = 0;
};
}
