#pragma once

#include <QString>

namespace Korvel::VovudEro::VovudEroShape
{
// Event-bus ids of the shape plug-in; each value is the constant's own name.
struct IObjectsConnectorID
{
    // The preset panel announces a newly applied preset; the shape tool drops its selection.
    static const QString SHAPE_PRESET_CHANGED;
};
}
