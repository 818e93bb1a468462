#pragma once

#include <Korvel/Core/Property.h>

#include <string>

namespace Korvel::PhotoUtil::Config
{
// Fills root from the JSON text through the property serializer.
void ReadDocument(Core::Property& root, const std::string& text, bool withRootName);
}
