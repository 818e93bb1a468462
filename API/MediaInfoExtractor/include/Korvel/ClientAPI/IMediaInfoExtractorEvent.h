#pragma once

#include <Korvel/ClientAPI/MediaSourceInfo.h>
#include <Korvel/Proc/ProcessingError.h>
#include <Korvel/ioPath.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::ClientAPI
{
// Receiver of the results of an extraction queue; called on the queue's worker thread.
class IMediaInfoExtractorEvent
{
public:
    virtual ~IMediaInfoExtractorEvent() = default;

    // A request, or one title of a DVD request, produced its information (never null).
    virtual void OnSourceInfoExtracted(int taskId, boost::intrusive_ptr<const MediaSourceInfo> info) = 0;
    // A request, or one title of a DVD request, failed.
    virtual void OnSourceInfoExtractFail(int taskId, const ioPath& path, const Proc::ProcessingError& error) = 0;
};
}
