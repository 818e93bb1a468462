#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace Korvel::Rv
{
// A recording failure as the user sees it.
struct ErrorInfo
{
    // Translated text, UTF-8.
    std::string message;
    // Error group; 0 when nothing matched.
    std::int32_t code = 0;
};

// Classifies the exception that the pointer holds (it must hold one) into a text and a group:
// write errors 7, audio 3, video 4 or 2, invalid area 6, output folder 7, camera 5, other
// initialisation and capture errors 1, project 8, codec 9, read errors of the destination and
// anything unknown 10 (logged with its diagnostic information).
ErrorInfo GetErrorInfoFromException(std::exception_ptr error);
}
