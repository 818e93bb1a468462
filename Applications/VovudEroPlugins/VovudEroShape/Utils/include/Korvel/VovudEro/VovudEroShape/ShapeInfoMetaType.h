#pragma once

#include <Korvel/PhotoCore/ShapeInfo.h>

#include <QMetaType>

// Shape handles travel in QVariants and signals. Signal signatures and event-bus strings of the
// photo kit spell the type "PhotoCore::ShapeInfo", so both names are registered.
Q_DECLARE_METATYPE(Korvel::PhotoCore::ShapeInfo)

namespace Korvel::VovudEro::VovudEroShape
{
// Registers "Korvel::PhotoCore::ShapeInfo" and "PhotoCore::ShapeInfo" once; later calls do nothing.
void RegisterShapeInfoMetaType();
}
