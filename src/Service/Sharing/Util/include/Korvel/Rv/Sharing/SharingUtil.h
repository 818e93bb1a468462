#pragma once

#include <Korvel/Social/RequestResult.h>

#include <string>

namespace Korvel::Rv::Service::Sharing
{
// A name that every file system takes: '/', ':', NUL and the other control bytes become '_',
// and a name that would be empty, "." or ".." becomes "_". Other bytes stay as they are.
std::string FixFileNameForOS(std::string name);

// "Social::RequestResult::Done", "...::Error", "...::Cancelled", or "Unknown".
std::string RequestResultToString(Social::RequestResult result);
}
