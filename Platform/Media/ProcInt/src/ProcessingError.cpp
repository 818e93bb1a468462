/*
 * Turns a captured exception into a plain value by rethrowing it and sorting it by type. Tagged
 * exceptions give up their error info, other standard exceptions only their text, and anything
 * else a fixed text.
 */
#include <Korvel/Exception.h>
#include <Korvel/Proc/ProcessingError.h>

#include <boost/exception/get_error_info.hpp>

namespace Korvel::Proc
{
ProcessingError::ProcessingError(TranscodingErrors code, const std::string& description, const std::string& codecId,
                                 int line, const std::string& file, const std::string& function)
    : m_code(code), m_description(description), m_codecId(codecId), m_line(line), m_file(file), m_function(function)
{
}

ProcessingError ProcessingError::MakeProcessingErrorFromException(std::exception_ptr exception)
{
    // std::rethrow_exception requires a non-null pointer, so this check has to come first.
    if (!exception)
        return ProcessingError();
    try
    {
        std::rethrow_exception(exception);
    }
    catch (const boost::exception& e)
    {
        // The boost::exception handler stands first because a tagged exception may also be a
        // std::exception, and the later handler would lose its tags. Each lookup gives null when
        // the tag is absent.
        const auto* code = boost::get_error_info<TagTranscodingErrorCode>(e);
        const auto* description = boost::get_error_info<TagDescription>(e);
        const auto* codecId = boost::get_error_info<TagCodecID>(e);
        const auto* file = boost::get_error_info<boost::throw_file>(e);
        const auto* line = boost::get_error_info<boost::throw_line>(e);
        const auto* function = boost::get_error_info<boost::throw_function>(e);
        std::string text;
        // The tag wins over what(). The cast goes sideways from boost::exception to
        // std::exception; if it fails, the text stays empty.
        if (description)
            text = *description;
        else if (const auto* standard = dynamic_cast<const std::exception*>(&e))
            text = standard->what();
        return ProcessingError(code ? *code : TRANSCODING_ERROR_UNKNOWN, text, codecId ? *codecId : std::string(),
                               line ? *line : 0, file ? *file : std::string(),
                               function ? *function : std::string());
    }
    catch (const std::exception& e)
    {
        // Without boost::exception there are no tags to read, so the codec and throw location stay
        // empty.
        return ProcessingError(TRANSCODING_ERROR_UNKNOWN, e.what(), std::string(), 0, std::string(), std::string());
    }
    catch (...)
    {
        return ProcessingError(TRANSCODING_ERROR_UNKNOWN, "Unknown error", std::string(), 0, std::string(),
                               std::string());
    }
}
}
