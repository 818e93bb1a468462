/*
 * Gives each listed connector id a text value equal to its own member name.
 */
#include <Korvel/VovudEro/PicKitUtil/SceneItemsConnectorID.h>

// The # operator turns the name argument into a string, so SHAPE_ITEM_SELECTED holds the text
// SHAPE_ITEM_SELECTED. Renaming a member here therefore changes its value as well.
#define LUMETRA_CONNECTOR_ID(scope, name) const QString scope::name = QStringLiteral(#name)

namespace Korvel::VovudEro
{
LUMETRA_CONNECTOR_ID(PicKitShapes::IObjectsConnectorID, SHAPE_CHANGE_CURRENT_ITEM);
LUMETRA_CONNECTOR_ID(PicKitShapes::IObjectsConnectorID, SHAPE_ITEM_STATE_CHANGED);
LUMETRA_CONNECTOR_ID(PicKitShapes::IObjectsConnectorID, SHAPE_ITEM_STATE_PREVIEW);
LUMETRA_CONNECTOR_ID(PicKitShapes::IObjectsConnectorID, SHAPE_ITEM_STATE_PREVIEW_START);
LUMETRA_CONNECTOR_ID(PicKitShapes::IObjectsConnectorID, SHAPE_ITEM_SELECTED);
LUMETRA_CONNECTOR_ID(PicKitShapes::IObjectsConnectorID, SHAPE_ITEM_CHANGE_Z_ORDER);
LUMETRA_CONNECTOR_ID(PicKitShapes::IObjectsConnectorID, SHAPE_REQUEST_SETTINGS);
LUMETRA_CONNECTOR_ID(VovudEroLasso::IObjectsConnectorID, MAGNETIC_LASSO_MINUS_ACTIVATED);
LUMETRA_CONNECTOR_ID(VovudEroLasso::IObjectsConnectorID, MAGNETIC_LASSO_RESET_ALL);
}
