#pragma once

// The last components of stored setting names (window geometry, the last folder of a file
// dialog, the value of an information tip) and the keys and file extension of the engine's saved
// document. Set before any code of another library that links this one runs.

#include <string>

namespace Korvel::PhotoCore::Settings
{
extern const std::string VALUE;                   // "Value"
extern const std::string GEOMETRY;                // "Geometry"
extern const std::string STATE;                   // "State"
extern const std::string OFFSET_X;                // "OffsetX"
extern const std::string OFFSET_Y;                // "OffsetY"
extern const std::string WIDTH;                   // "Width"
extern const std::string HEIGHT;                  // "Height"
extern const std::string MAXIMIZED;               // "Maximized"
extern const std::string OPEN;                    // "Open"
extern const std::string SAVE;                    // "Save"
extern const std::string OPEN_MASK;               // "OpenMask"
extern const std::string SAVE_MASK;               // "SaveMask"
extern const std::string PATH;                    // "Path"
extern const std::string FILE;                    // "File"
extern const std::string FILES;                   // "Files"
extern const std::string SESSION;                 // "Session"
extern const std::string ID;                      // "ID"
extern const std::string ID_LIST;                 // "IdList"
extern const std::string VERSION_NUMBER;          // "VersionNumber"
extern const std::string OPEN_BACKGROUND;         // "OpenBackground"
extern const std::string OPEN_COPYPASTE;          // "OpenCopyPaste"
extern const std::string SAVE_PROPERTY_EXTENTION; // ".json"
}
