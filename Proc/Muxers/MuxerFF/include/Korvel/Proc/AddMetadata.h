#pragma once

#include <Korvel/Core/Property.h>

struct AVDictionary;

namespace Korvel::Proc
{
// Sets every child of `property`, in index order, as name = text value in the FFmpeg dictionary,
// replacing an existing entry of the same name (PutMetadata).
void AddMetadata(const Core::Property& property, AVDictionary** dictionary);
}
