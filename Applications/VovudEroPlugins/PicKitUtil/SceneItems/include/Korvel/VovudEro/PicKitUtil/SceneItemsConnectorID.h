#pragma once

// Event-bus ids defined by the kit's scene items and tools; each value is the constant's own name.

#include <QString>

namespace Korvel::VovudEro::PicKitShapes
{
struct IObjectsConnectorID
{
    static const QString SHAPE_CHANGE_CURRENT_ITEM;
    static const QString SHAPE_ITEM_STATE_CHANGED;
    static const QString SHAPE_ITEM_STATE_PREVIEW;
    static const QString SHAPE_ITEM_STATE_PREVIEW_START;
    static const QString SHAPE_ITEM_SELECTED;
    static const QString SHAPE_ITEM_CHANGE_Z_ORDER;
    static const QString SHAPE_REQUEST_SETTINGS;
};
}

namespace Korvel::VovudEro::VovudEroLasso
{
struct IObjectsConnectorID
{
    static const QString MAGNETIC_LASSO_MINUS_ACTIVATED;
    static const QString MAGNETIC_LASSO_RESET_ALL;
};
}
