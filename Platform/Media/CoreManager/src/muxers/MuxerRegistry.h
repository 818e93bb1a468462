#pragma once

#include <Korvel/Proc/IMuxerCreator.h>
#include <Korvel/Proc/IMuxerFactory.h>
#include <Korvel/Proc/IMuxerRegistry.h>

#include <boost/intrusive_ptr.hpp>

#include <mutex>
#include <string>
#include <vector>

namespace Korvel::Core::Details
{
// Muxer creators by (container name, implementation name), and the muxer factory over them.
class MuxerRegistry final : public RefCounted<Proc::IMuxerFactory>, public Proc::IMuxerRegistry
{
public:
    // A null creator throws std::invalid_argument; a creator for a registered pair replaces it.
    void RegisterMuxerCreator(boost::intrusive_ptr<Proc::IMuxerCreator> creator) override;

    // The creator of (TAG_CONTAINER, MUXER_FFMPEG_IMPL). A null format file, an empty or unknown
    // container, or a creator that reports IsExist() false throws MuxerException
    // "No muxer for container '<name>'" with code 33 (and the output's path as file name); a null
    // output throws MuxerException "No data output" with code 33.
    boost::intrusive_ptr<Proc::IMuxer> CreateMuxer(boost::intrusive_ptr<const Conf::IFormatFile> formatFile,
                                                   boost::intrusive_ptr<Core::IDataOutput> output) const override;

    // Container names with a creator, in registration order.
    std::vector<std::string> GetContainers() const;
    void Clear();

private:
    boost::intrusive_ptr<Proc::IMuxerCreator> Find(const std::string& container, const std::string& implName) const;

    mutable std::mutex m_mutex;
    std::vector<boost::intrusive_ptr<Proc::IMuxerCreator>> m_creators;
};
}
