#pragma once

#include <string>

// The names under which the tool plug-ins register with a photo-editor host.
namespace Korvel::VovudEro::PluginNames
{
extern const std::string CROP;   // "PicKitCrop"
extern const std::string SHAPE;  // "PicKitShape"
extern const std::string TEXT;   // "PicKitText"
extern const std::string RESIZE; // "PicKitResize"
extern const std::string BRUSH;  // "PicKitBrush"
}
