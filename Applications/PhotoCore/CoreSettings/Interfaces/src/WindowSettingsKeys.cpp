/*
 * Defines the shared key strings for window settings, such as geometry, state, paths and session
 * data, so that writers and readers use the same spelling.
 */
#include <Korvel/PhotoCore/WindowSettingsKeys.h>

namespace Korvel::PhotoCore::Settings
{
const std::string VALUE = "Value";
const std::string GEOMETRY = "Geometry";
const std::string STATE = "State";
const std::string OFFSET_X = "OffsetX";
const std::string OFFSET_Y = "OffsetY";
const std::string WIDTH = "Width";
const std::string HEIGHT = "Height";
const std::string MAXIMIZED = "Maximized";
const std::string OPEN = "Open";
const std::string SAVE = "Save";
const std::string OPEN_MASK = "OpenMask";
const std::string SAVE_MASK = "SaveMask";
const std::string PATH = "Path";
const std::string FILE = "File";
const std::string FILES = "Files";
const std::string SESSION = "Session";
const std::string ID = "ID";
const std::string ID_LIST = "IdList";
const std::string VERSION_NUMBER = "VersionNumber";
const std::string OPEN_BACKGROUND = "OpenBackground";
const std::string OPEN_COPYPASTE = "OpenCopyPaste";
// Unlike the other constants this value starts with a dot, so it can be appended to a bare file
// name directly.
const std::string SAVE_PROPERTY_EXTENTION = ".json";
}
