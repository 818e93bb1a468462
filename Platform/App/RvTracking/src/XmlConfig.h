#pragma once

#include <map>
#include <string>
#include <vector>

namespace Korvel::Rv::Tracking
{
// The attributes of every element named `element` in an XML text, in document order.
// Malformed text yields the elements read before the error (and one WARNING).
std::vector<std::map<std::string, std::string>> ReadElements(const std::string& xml, const std::string& element);
}
