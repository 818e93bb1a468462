#pragma once

#include <string>

namespace Korvel::PhotoCore
{
// A session id names one file inside the engine's folder: not empty, no "/" and no "..".
bool IsPlainSessionId(const std::string& id);
}
