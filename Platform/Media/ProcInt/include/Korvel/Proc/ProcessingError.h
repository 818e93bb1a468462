#pragma once

#include <Korvel/Proc/TranscodingErrors.h>

#include <exception>
#include <string>

namespace Korvel::Proc
{
// A media failure as a value, for reporting across threads and to observers.
class ProcessingError
{
public:
    ProcessingError() = default;
    ProcessingError(TranscodingErrors code, const std::string& description, const std::string& codecId, int line,
                    const std::string& file, const std::string& function);

    TranscodingErrors GetErrorCode() const { return m_code; }
    const std::string& GetDescription() const { return m_description; }
    const std::string& GetCodecId() const { return m_codecId; }
    int GetLine() const { return m_line; }
    const std::string& GetFile() const { return m_file; }
    const std::string& GetFunction() const { return m_function; }

    // Reads a captured exception: TagTranscodingErrorCode (TRANSCODING_ERROR_UNKNOWN when absent),
    // TagDescription or else what(), TagCodecID, and Boost's throw file, line and function.
    // A null pointer gives TRANSCODING_ERROR_NONE; an exception that is no std::exception gives
    // TRANSCODING_ERROR_UNKNOWN with the description "Unknown error".
    static ProcessingError MakeProcessingErrorFromException(std::exception_ptr exception);

private:
    TranscodingErrors m_code = TRANSCODING_ERROR_NONE;
    std::string m_description;
    std::string m_codecId;
    int m_line = 0;
    std::string m_file;
    std::string m_function;
};
}
