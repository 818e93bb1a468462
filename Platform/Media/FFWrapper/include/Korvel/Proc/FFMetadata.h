#pragma once

#include <Korvel/Core/Property.h>
#include <Korvel/Proc/FFmpeg.h>

#include <string>

namespace Korvel::Proc
{
// Sets key = value in an FFmpeg dictionary, replacing an existing value (MemoryException when
// FFmpeg cannot store it).
void PutMetadata(AVDictionary** dictionary, const std::string& key, const std::string& value);
// Sets every child of `metadata` (name = key, text value) in order; children that are not text
// values are written in their text form (integers, doubles, bools), nodes with children are skipped.
void PutMetadata(AVDictionary** dictionary, const Core::Property& metadata);
// The entries of a dictionary as text children of a node named `name`, in dictionary order.
Core::Property GetMetadata(const AVDictionary* dictionary, const std::string& name = "metadata");
}
