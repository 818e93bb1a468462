/*
 * Keeps muxer creators in a vector where a pair of container and implementation name occurs at
 * most once, and makes muxers through them. Registration replaces the creator with the same pair
 * or appends a new one. A muxer request looks up its creator under the mutex but uses it after the
 * lock is released. Registration, lookup, listing and clearing share that one non-recursive mutex.
 */
#include "MuxerRegistry.h"

#include <Korvel/Conf/IFormatFile.h>
#include <Korvel/Exception.h>
#include <Korvel/Proc/MuxerException.h>

#include <boost/throw_exception.hpp>

#include <algorithm>
#include <stdexcept>

namespace Korvel::Core::Details
{
void MuxerRegistry::RegisterMuxerCreator(boost::intrusive_ptr<Proc::IMuxerCreator> creator)
{
    if (!creator)
        boost::throw_exception(Korvel::AddStack(std::invalid_argument("Null muxer creator")), BOOST_CURRENT_LOCATION);
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto same = std::find_if(m_creators.begin(), m_creators.end(), [&](const auto& existing) {
        return existing->GetName() == creator->GetName() && existing->GetImplName() == creator->GetImplName();
    });
    // Assigning in place keeps the slot, so registering A, B and then a new A leaves the order A,
    // B.
    if (same != m_creators.end())
        *same = std::move(creator);
    else
        m_creators.push_back(std::move(creator));
}

boost::intrusive_ptr<Proc::IMuxer> MuxerRegistry::CreateMuxer(boost::intrusive_ptr<const Conf::IFormatFile> formatFile,
                                                              boost::intrusive_ptr<Core::IDataOutput> output) const
{
    // Read before the null check because fail captures it; without an output it stays empty and no
    // file name is attached to the exception.
    const std::string path = output ? output->GetPath().utf8string() : std::string();
    auto fail = [&](const std::string& text) {
        Proc::MuxerException exception(text);
        exception << Proc::TagTranscodingErrorCode(Proc::TRANSCODING_ERROR_OUTPUT_CANNOT_BE_CREATED);
        if (!path.empty())
            exception << TagFilename(path);
        boost::throw_exception(Korvel::AddStack(exception), BOOST_CURRENT_LOCATION);
    };
    const std::string container = formatFile ? formatFile->GetContainer() : std::string();
    if (!output)
        fail("No data output");
    // The returned pointer holds its own reference, so the creator outlives a Clear or a
    // replacement on another thread while Create runs.
    const auto creator = container.empty() ? nullptr : Find(container, Conf::IFormatFile::MUXER_FFMPEG_IMPL);
    if (!creator || !creator->IsExist())
        fail("No muxer for container '" + container + "'");
    return creator->Create(formatFile, output);
}

std::vector<std::string> MuxerRegistry::GetContainers() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> containers;
    // A container with two implementations has two entries here but is listed once, at the place
    // of the first.
    for (const auto& creator : m_creators)
        if (std::find(containers.begin(), containers.end(), creator->GetName()) == containers.end())
            containers.push_back(creator->GetName());
    return containers;
}

void MuxerRegistry::Clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_creators.clear();
}

boost::intrusive_ptr<Proc::IMuxerCreator> MuxerRegistry::Find(const std::string& container,
                                                              const std::string& implName) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& creator : m_creators)
        if (creator->GetName() == container && creator->GetImplName() == implName)
            return creator;
    return nullptr;
}
}
