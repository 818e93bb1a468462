#pragma once

#include <memory>
#include <string>

namespace Korvel::App
{
class ICustomizationManager;
}

namespace Korvel::Tracking
{
// Remembers the product and version that a crash report would name; nothing is uploaded.
void InitializeCrashSender(std::shared_ptr<Korvel::App::ICustomizationManager> customization);
// "<product id> <version>", empty before InitializeCrashSender.
std::string GetCrashReportHeader();
}
