/*
 * Parses JSON text from memory into a property tree; withRootName must match how the text was
 * written.
 */
#include "ConfigText.h"

#include <Korvel/Core/DataInputString.h>
#include <Korvel/Core/PropertySerializer.h>

namespace Korvel::PhotoUtil::Config
{
void ReadDocument(Core::Property& root, const std::string& text, bool withRootName)
{
    Core::PropertySerializer::Deserialize(root, Core::DataInputString::Create(text), withRootName);
}
}
