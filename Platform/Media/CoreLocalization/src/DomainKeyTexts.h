#pragma once

#include <string>

namespace Korvel::Core
{
// The English display text of a key of a domain, or null when the domain has none for it.
const char* EnglishTextOfKey(const std::string& domain, const std::string& key);
}
