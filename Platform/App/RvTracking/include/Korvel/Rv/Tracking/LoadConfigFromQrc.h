#pragma once

#include <string>

namespace Korvel::Rv::Tracking
{
// The text of a Qt resource ("qrc:/a/b.xml" or ":/a/b.xml"), or "" when there is none.
std::string LoadConfigFromQrc(const std::string& path);
}
