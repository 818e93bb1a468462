#pragma once

// The command line of pic-core-host: where the session lives, what to open, and the actions to
// run in the order they were given.

#include <stdexcept>
#include <string>
#include <vector>

namespace PicCoreHost
{
// A command line that cannot be run; its text says why.
class UsageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct Action
{
    enum Kind
    {
        Apply,       // apply the editing step named by `value`
        Undo,        // undo the current step
        Redo,        // redo the step undone last
        Set,         // keep `value` under `key` in the session's own settings
        Get,         // print the setting under `key`
        SaveSession, // write the session document
        Export,      // write the current picture as PNG to `value`
        Resolution,  // the resolution (dots per inch, `value`) the steps applied next carry
        Save,        // save the edited image to the file `value`, its format named by the extension
        SelectDisc,       // select the disc `value` ("X,Y,R") as a new selection mask
        RemoveBackground, // cut the selection out as a foreground over the background `value`
        ExportForeground, // write the cut-out of the foreground as PNG to `value`
        ApplyForeground,  // bake the foreground into the picture as a step of its own
        Brush,            // the size in pixels (`value`) of the brush of the strokes that follow
        Colour,           // the colour (`value`, "#RRGGBB") the paint strokes that follow lay down
        Opacity,          // the opacity in percent (`value`) of the paint and clone strokes that follow
        Stroke,           // paint the stroke `value` ("TOOL=X,Y,...")
        SaveMask,         // write the current selection mask as PGM to `value`
    };
    Kind kind;
    std::string key;
    std::string value;
};

struct HostOptions
{
    std::string folder;
    std::string session;
    std::string picture;
    std::string sessionVersion = "1";
    bool verbose = false;
    // JPEG quality of --save, 1 to 100.
    int quality = 90;
    bool help = false;
    std::vector<Action> actions;
};

// Throws UsageError for anything it does not understand or that is missing.
HostOptions ParseOptions(const std::vector<std::string>& arguments);
// The text printed by --help and after a usage error.
std::string UsageText();
}
