/*
 * Turns the command line into a HostOptions: plain fields for what holds for the whole run, and a
 * list of actions in the order they were written. ParseOptions walks the arguments once and checks
 * many values on the way, so a bad number or an unknown step throws before the caller receives any
 * action. Actions keep their text as written, even where it has been parsed as a check. Folder and
 * session are examined after the loop, and not at all when help was asked for. UsageText describes
 * the same options and has to be kept in step with the parser by hand.
 */
#include "HostOptions.h"

#include "HostColour.h"
#include "HostRemoval.h"
#include "HostSteps.h"
#include "HostStrokes.h"
#include "SavedFormats.h"

#include <Korvel/PhotoCore/SessionId.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace PicCoreHost
{
namespace
{
// Accepts what std::stod reads, fractions and exponents included, if the value is above 0 and
// below one million. "72.5" passes; "nan" fails the comparison with 0 and "inf" the upper limit.
bool IsPositiveNumber(const std::string& text)
{
    try
    {
        // Counts the characters std::stod consumed. For "150dpi" that is 3 of 6, so text after the
        // number is refused.
        std::size_t used = 0;
        const double value = std::stod(text, &used);
        return used == text.size() && value > 0 && value < 1e6;
    }
    catch (const std::exception&)
    {
        // std::stod throws both for text that is no number and for one out of range; either way
        // the answer is no.
        return false;
    }
}

// A whole number from 1 to `largest`, written with digits alone.
bool IsWholeNumberUpTo(const std::string& text, int largest)
{
    // The order matters: std::stoi runs after the text is known to be one to nine digits, and
    // 999999999 still fits a 32-bit int, so it cannot throw. The test for emptiness is needed
    // because std::all_of is true for no characters. Signs and spaces are refused, while leading
    // zeros pass: "007" counts as 7.
    return !text.empty() && text.size() <= 9
           && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; })
           && std::stoi(text) >= 1 && std::stoi(text) <= largest;
}
}

std::string UsageText()
{
    // Neighbouring literals merge into one, and each plus sign needs a std::string on one side,
    // since two literals cannot be added. Step names, tool names and two of the limits are
    // inserted from their definitions, so they follow changes there.
    return "Usage: pic-core-host --folder DIR --session ID [--open PICTURE] [--session-version TEXT] [--verbose]\n"
           "                     [--quality N] [ACTION]...\n"
           "Opens PICTURE in the photo engine, or resumes the session ID saved in DIR, then runs the\n"
           "actions in the order given.\n"
           "\n"
           "Actions:\n"
           "  --apply STEP        apply an editing step: "
           + StepNames()
           + "\n"
             "  --undo              undo the current step\n"
             "  --redo              redo the step undone last\n"
             "  --set KEY=VALUE     keep a setting of your own in the session\n"
             "  --get KEY           print a setting kept in the session\n"
             "  --save-session      write the session to DIR/ID.json; a later run with the same DIR and ID\n"
             "                      resumes it\n"
             "  --export FILE.png   write the current picture\n"
             "  --resolution DPI    the steps applied next carry this resolution (dots per inch) into saved files\n"
             "  --save FILE         save the edited image; the extension names the format: png, jpg (jpeg),\n"
             "                      tif (tiff), bmp, pgm. An existing FILE is replaced once the new one is\n"
             "                      complete\n"
             "  --select-disc X,Y,R select the disc of radius R pixels around the pixel X,Y\n"
             "  --remove-background BACKGROUND\n"
             "                      cut the selection out as a movable foreground; BACKGROUND is none,\n"
             "                      a colour #RRGGBB or #RRGGBBAA (AA its opacity), or a PNG or JPEG\n"
             "                      picture file, and becomes the picture behind it\n"
             "  --export-foreground FILE.png\n"
             "                      write the cut-out foreground with its transparency\n"
             "  --apply-foreground  bake the foreground into the picture\n"
             "  --brush SIZE        the brush of the strokes that follow is SIZE pixels wide, 1 to "
           + std::to_string(MAX_BRUSH_SIZE)
           + "\n"
             "                      (default 15); for the wand SIZE is its colour tolerance in percent\n"
             "  --colour #RRGGBB    the colour of the paint strokes that follow (default #000000)\n"
             "  --opacity PERCENT   the opacity of the paint and clone strokes that follow, 1 to 100\n"
             "                      (default 100)\n"
             "  --stroke TOOL=X,Y[,X,Y...]\n"
             "                      paint one stroke through the points with a tool: "
           + StrokeToolNames()
           + "\n"
             "                      (select and erase paint the selection, lasso and polygon enclose it,\n"
             "                      wand selects the colours around a point, object and background mark\n"
             "                      the background removal's two sides and unmark erases marks, refine\n"
             "                      softens the selection's edge, paint lays the colour over the picture,\n"
             "                      clone=DX,DY,X,Y... paints at each point the picture DX left and DY up\n"
             "                      of it); a lasso or polygon needs three points or more and is closed\n"
             "                      back to its first; points may lie off the picture, but for the\n"
             "                      wand's; coordinates and offsets lie between -"
           + std::to_string(MAX_STROKE_COORDINATE) + " and " + std::to_string(MAX_STROKE_COORDINATE)
           + "\n"
             "  --save-mask FILE.pgm\n"
             "                      write the current selection mask\n"
             "\n"
             "DIR also holds the session's swapped pictures and is made (readable by you only) when it is\n"
             "missing. --open is needed unless DIR holds a saved session ID; a session written with\n"
             "another --session-version (default 1) is resumed with a warning.\n"
             "--quality N sets the JPEG quality of --save, 1 to 100 (default 90).\n"
             "Exit status: 0 done, 1 an action failed, 2 a wrong command line.\n";
}

HostOptions ParseOptions(const std::vector<std::string>& arguments)
{
    HostOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i)
    {
        // Bound before value() moves the index on, so it still names the option when an error
        // message is built.
        const std::string& name = arguments[i];
        // Fetches the option's value and moves the shared index onto it. A following argument that
        // starts with two dashes counts as the next option, so "--brush --undo" is an error; "-5"
        // has one dash and is left to the option's own check.
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size() || arguments[i + 1].rfind("--", 0) == 0)
                throw UsageError(name + " needs a value");
            // With "--brush 20 --undo" the index goes from 0 to 1 here, and the loop's own
            // increment then takes it to 2, so the value is not read as an option.
            return arguments[++i];
        };
        // Help does not end the loop: a wrong argument after it still throws.
        if (name == "--help" || name == "-h")
            options.help = true;
        else if (name == "--folder")
            options.folder = value();
        else if (name == "--session")
            options.session = value();
        else if (name == "--open")
            options.picture = value();
        else if (name == "--session-version")
            options.sessionVersion = value();
        else if (name == "--verbose")
            options.verbose = true;
        else if (name == "--apply")
        {
            const std::string& step = value();
            if (!IsKnownStep(step))
                throw UsageError("unknown step \"" + step + "\"; the steps are: " + StepNames());
            // The second member carries the key of --set and --get, the third the value or text of
            // the other actions; whatever an action does not use stays empty.
            options.actions.push_back({Action::Apply, {}, step});
        }
        else if (name == "--undo")
            options.actions.push_back({Action::Undo, {}, {}});
        else if (name == "--redo")
            options.actions.push_back({Action::Redo, {}, {}});
        else if (name == "--set")
        {
            const std::string& setting = value();
            // Splits at the first equals sign, so "a=b=c" gives key "a" and value "b=c". An empty
            // value as in "a=" is allowed, an empty key is not.
            const auto equals = setting.find('=');
            if (equals == std::string::npos || equals == 0)
                throw UsageError("--set needs KEY=VALUE, not \"" + setting + "\"");
            options.actions.push_back({Action::Set, setting.substr(0, equals), setting.substr(equals + 1)});
        }
        else if (name == "--get")
            options.actions.push_back({Action::Get, value(), {}});
        else if (name == "--save-session")
            options.actions.push_back({Action::SaveSession, {}, {}});
        else if (name == "--export")
            options.actions.push_back({Action::Export, {}, value()});
        else if (name == "--resolution")
        {
            const std::string& dpi = value();
            if (!IsPositiveNumber(dpi))
                throw UsageError("--resolution needs a number of dots per inch above 0, not \"" + dpi + "\"");
            options.actions.push_back({Action::Resolution, {}, dpi});
        }
        else if (name == "--save")
        {
            const std::string& file = value();
            if (!IsSavedFormat(file))
                throw UsageError("--save cannot tell the format of \"" + file + "\"; use the extension png, jpg, "
                                 "jpeg, tif, tiff, bmp or pgm");
            options.actions.push_back({Action::Save, {}, file});
        }
        else if (name == "--select-disc")
        {
            const std::string& disc = value();
            // The result is dropped; the call is there to check the text while parsing, and the
            // action keeps the text itself. The background and the stroke below are handled the
            // same way.
            ParseDisc(disc);
            options.actions.push_back({Action::SelectDisc, {}, disc});
        }
        else if (name == "--remove-background")
        {
            const std::string& background = value();
            ParseRemovalBackground(background);
            options.actions.push_back({Action::RemoveBackground, {}, background});
        }
        else if (name == "--export-foreground")
            options.actions.push_back({Action::ExportForeground, {}, value()});
        else if (name == "--apply-foreground")
            options.actions.push_back({Action::ApplyForeground, {}, {}});
        else if (name == "--brush")
        {
            const std::string& size = value();
            if (!IsWholeNumberUpTo(size, MAX_BRUSH_SIZE))
                throw UsageError("--brush needs a whole number of pixels from 1 to " + std::to_string(MAX_BRUSH_SIZE)
                                 + ", not \"" + size + "\"");
            // An action rather than a field, because the size applies to the strokes that follow:
            // with two --brush options, each governs the strokes after it. Colour and opacity work
            // alike.
            options.actions.push_back({Action::Brush, {}, size});
        }
        else if (name == "--colour")
        {
            const std::string& colour = value();
            // Passing false refuses the eight-digit form, so "#11223344" is an error here; strokes
            // take their opacity from --opacity.
            if (!ParseHexColour(colour, false))
                throw UsageError("--colour needs a colour #RRGGBB, not \"" + colour + "\"");
            options.actions.push_back({Action::Colour, {}, colour});
        }
        else if (name == "--opacity")
        {
            const std::string& opacity = value();
            if (!IsWholeNumberUpTo(opacity, 100))
                throw UsageError("--opacity needs a whole number of percent from 1 to 100, not \"" + opacity + "\"");
            options.actions.push_back({Action::Opacity, {}, opacity});
        }
        else if (name == "--stroke")
        {
            const std::string& stroke = value();
            ParseStroke(stroke);
            options.actions.push_back({Action::Stroke, {}, stroke});
        }
        else if (name == "--save-mask")
            options.actions.push_back({Action::SaveMask, {}, value()});
        else if (name == "--quality")
        {
            const std::string& quality = value();
            if (!IsWholeNumberUpTo(quality, 100))
                throw UsageError("--quality needs a whole number from 1 to 100, not \"" + quality + "\"");
            // A field and not an action, so its place among the actions does not matter and the
            // last --quality given counts for the whole run. The check above ensures that
            // std::stoi succeeds.
            options.quality = std::stoi(quality);
        }
        else
            throw UsageError("unknown option \"" + name + "\"");
    }
    // Leaves before the required options are checked, so that --help works without a folder or
    // session.
    if (options.help)
        return options;
    // An option given with an empty value is treated like one left out.
    if (options.folder.empty())
        throw UsageError("--folder is missing");
    if (options.session.empty())
        throw UsageError("--session is missing");
    // The id becomes a file name within the folder, so an id like "a/b" would point to another
    // directory. An empty id has already been reported as missing above.
    if (!Korvel::PhotoCore::IsPlainSessionId(options.session))
        throw UsageError("the session id \"" + options.session + "\" must name one file in the folder (no '/', no '..')");
    return options;
}
}
