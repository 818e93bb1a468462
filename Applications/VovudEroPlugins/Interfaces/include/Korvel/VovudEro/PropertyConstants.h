#pragma once

// Names of the Qt dynamic properties that the photo kit's widgets set and style sheets select on.
namespace Korvel::VovudEro::PropertyConstants
{
extern const char* const NAME;           // "name"
extern const char* const UI_INTERACTION; // "interaction"
extern const char* const MENU_POSITION;  // "menuPosition"
extern const char* const FILL_COLOR;     // "fillColor"
extern const char* const MODE;           // "mode"
extern const char* const TOOLTIP;        // "tooltipText"
extern const char* const STATE;          // "state"
extern const char* const HOVERED;        // "hover"
extern const char* const MAIN_CANVAS;    // "mainCanvas"
extern const char* const ORDER;          // "order"
extern const char* const TYPE;           // "type"
}
