#pragma once

#include <QString>

namespace Korvel::VovudEro::VovudEroText
{
// Event-bus ids of the text plug-in; each value is the constant's own name.
struct IObjectsConnectorID
{
    static const QString TEXT_ITEM_REMOVED;
    static const QString TEXT_ITEM_FONT_SIZE_PREVIEW_TO_TAB;
    static const QString TEXT_ITEM_ROTATION_PREVIEW_TO_TAB;
};
}
