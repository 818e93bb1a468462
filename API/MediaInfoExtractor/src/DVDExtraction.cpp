/*
 * Turns one DVD request into a series of results handed to a callback. The disk is opened first,
 * then the requested titles are collected together with their shortest duration, and the DVD
 * object extracts them with a common preview limit. One Result object is reused for the whole
 * request, so its fields are set afresh for each title. A disk that can't be opened, or a request
 * without titles, ends early with a single failure.
 */
#include "DVDExtraction.h"

#include <Korvel/Exception.h>
#include <Korvel/Proc/TranscodingErrors.h>

#include <boost/exception/diagnostic_information.hpp>
#include <boost/exception/get_error_info.hpp>

#include <glog/logging.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace Korvel::ClientAPI::Details
{
namespace
{
using Result = IMediaInfoExtractor::IMediaInfoExtractorResult;

boost::intrusive_ptr<IDVD> OpenOrNull(const MediaInfoExtractorLocal::DVDOpener& openDVD, const ioPath& path)
{
    // Only Korvel::Exception becomes null; anything else the opener throws passes through
    // ExtractDVD to its caller.
    try
    {
        return openDVD(path);
    }
    catch (const Korvel::Exception& e)
    {
        LOG(ERROR) << "Exception has been caught while opening DVD at location " << path.utf8string()
                   << ". Details: " << boost::diagnostic_information(e) << "\n";
        return nullptr;
    }
}

// Description and code of a title's error: the diagnostic text, and the transcoding code when the
// error carries one.
void DescribeError(const boost::exception_ptr& error, Result& result)
{
    // The diagnostic function describes the exception being handled, so the stored one has to be
    // thrown again first.
    try
    {
        boost::rethrow_exception(error);
    }
    catch (...)
    {
        result.errorDescription = boost::current_exception_diagnostic_information();
        // Throwing once more sorts the same exception by type: a boost::exception may carry a
        // code, while any other type ends in the empty handler and leaves errorCode as the caller
        // set it.
        try
        {
            throw;
        }
        catch (const boost::exception& e)
        {
            if (const auto* code = boost::get_error_info<Proc::TagTranscodingErrorCode>(e))
                result.errorCode = *code;
        }
        catch (...)
        {
        }
    }
}
}

void ExtractDVD(const MediaInfoExtractorLocal::DVDOpener& openDVD, const ioPath& path,
                const std::function<void(IMediaInfoExtractor::IMediaInfoExtractorResult)>& callback,
                const Core::Property& params)
{
    Result result;
    result.path = path;
    // Holds for the two early failures, each the sole result of its request; the title callback
    // overwrites it.
    result.isLast = true;

    const boost::intrusive_ptr<IDVD> dvd = OpenOrNull(openDVD, path);
    if (!dvd)
    {
        result.errorDescription = "Can not open DVD disk";
        callback(result);
        return;
    }
    // A plain value has no children to search, so it counts as a request without titles.
    const auto titlesNode = params.IsValue() ? params.end() : params.FindChild(MediaSourceInfo::DVD_TITLES);
    if (dvd->GetTitleCount() == 0 || titlesNode == params.end())
    {
        result.errorDescription = "No titles found";
        callback(result);
        return;
    }

    std::vector<std::uint32_t> titles;
    // Starts at the maximum so that an empty title list leaves the choice to the requested limit.
    std::int64_t shortest = std::numeric_limits<std::int64_t>::max();
    for (const Core::Property& title : *titlesNode)
    {
        const auto number = static_cast<std::uint32_t>(title.GetInt64());
        titles.push_back(number);
        shortest = std::min(shortest, dvd->GetTitleDuration(number));
    }
    const auto percent = static_cast<std::uint32_t>(params[MediaSourceInfo::PREVIEW_TIMEPERCENT].GetInt64());
    const std::int64_t limit = params[MediaSourceInfo::PREVIEW_TIMELIMIT].GetInt64();

    // The limit is the smaller of the shortest title and the requested one: durations 5400 and 300
    // with a limit of 600 give 300, with a limit of 120 they give 120. The lambda refers to locals
    // of this function, so it must not be kept beyond this call.
    dvd->ExtractTitles(titles, percent, std::min(shortest, limit), [&](DVDTitleInfo& title) {
        result.errorDescription.clear();
        // Each title reports its own code: a failure never inherits the code of an earlier title.
        result.errorCode = Proc::TRANSCODING_ERROR_NONE;
        result.path = title.path;
        result.isLast = title.isLast;
        result.info = nullptr;
        // Codecs and a duration decide first: a title that has both is a success even if it also
        // carries an error.
        if (!title.codecs.empty() && title.duration != 0)
        {
            result.info = MediaSourceInfo::Create(title.path, title.formatFile, title.codecs, title.duration,
                                                  title.preview, params);
        }
        else if (title.error)
        {
            DescribeError(title.error, result);
        }
        else
        {
            result.errorDescription = "<empty>";
        }
        callback(result);
    });
}
}
