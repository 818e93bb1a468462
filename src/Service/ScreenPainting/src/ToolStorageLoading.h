#pragma once

#include <ScreenPainting/ShapePresetStorage.h>

#include "ShapePresetLocations.h"

#include <memory>

namespace Korvel::Rv::Service::ScreenPainting
{
// The storage of a tool's preset document, as long as it gives the tool's group at least one
// preset with a shape. A document in the resources folder replaces the embedded one; when it
// cannot serve the tool, an error naming it is logged and the embedded one is read instead. When
// that fails too, the error is logged and the result is null: the tool gets no presets.
std::unique_ptr<ShapePresetStorage> LoadToolStorage(const PresetGroupLocation& location, QObject* parent);
}
