// Out-of-line destructors: the interfaces' type information and virtual tables live in this
// library alone, so casts between them agree across every library that uses them.

#include "Korvel/Rv/CapturePreset/IPreset.h"
#include "Korvel/Rv/CapturePreset/IStorage.h"

namespace Korvel::Rv::CapturePreset
{
IPresetObserver::~IPresetObserver() = default;
IPreset::~IPreset() = default;
IStorageObserver::~IStorageObserver() = default;
IStorage::~IStorage() = default;
}
