/*
 * Translates resizer settings to and from a property tree, with the modes stored as text and the
 * sizes as integers. Two tables pair each mode's text with its number, and both directions search
 * the same tables, so a written mode reads back as the same number. Reading starts from default
 * settings and overwrites just what the node holds; writing produces the nesting that reading
 * expects.
 */
#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Proc/IFilterResize.h>
#include <Korvel/Proc/IResize.h>
#include <Korvel/Proc/SettingsException.h>

#include <boost/throw_exception.hpp>

#include <array>
#include <utility>

namespace Korvel::Proc
{
namespace
{
using Video = Conf::IFormatCodecVideo;

// The first entry doubles as the text NumberToText falls back to, so its place matters. A new mode
// needs an entry here to be readable.
const std::array<std::pair<const std::string*, std::int32_t>, 5>& FrameSizeModes()
{
    static const std::array<std::pair<const std::string*, std::int32_t>, 5> modes = {{
        {&IResize::FRAME_SIZE_ORIGINAL, SettingsResizer::FRAME_SIZE_ORIGINAL},
        {&IResize::FRAME_SIZE_HALF_ORIGINAL, SettingsResizer::FRAME_SIZE_HALF_ORIGINAL},
        {&IResize::FRAME_SIZE_QUARTER_ORIGINAL, SettingsResizer::FRAME_SIZE_QUARTER_ORIGINAL},
        {&IResize::FRAME_SIZE_CUSTOM_SCALE, SettingsResizer::FRAME_SIZE_CUSTOM_SCALE},
        {&IResize::FRAME_SIZE_CUSTOM, SettingsResizer::FRAME_SIZE_CUSTOM},
    }};
    return modes;
}

// Keeps pointers to the IResize names, not copies, so the table and the names cannot drift apart.
// MODE_AUTO comes first as the fallback.
const std::array<std::pair<const std::string*, std::int32_t>, 6>& ResizeModes()
{
    static const std::array<std::pair<const std::string*, std::int32_t>, 6> modes = {{
        {&IResize::MODE_AUTO, SettingsResizer::MODE_AUTO},
        {&IResize::MODE_STRETCH, SettingsResizer::MODE_STRETCH},
        {&IResize::MODE_SMART_FIT, SettingsResizer::MODE_SMART_FIT},
        {&IResize::MODE_UP_TO, SettingsResizer::MODE_UP_TO},
        {&IResize::MODE_EXACT, SettingsResizer::MODE_EXACT},
        {&IResize::MODE_FILL, SettingsResizer::MODE_FILL},
    }};
    return modes;
}

// The match is exact, including case. Text not in the table throws SettingsException, and `what`
// only words its message.
template <class Table>
std::int32_t TextToNumber(const Table& table, const std::string& text, const char* what)
{
    for (const auto& [name, number] : table)
        if (*name == text)
            return number;
    boost::throw_exception(Korvel::AddStack(SettingsException(std::string("Unknown ") + what + " '" + text + "'")),
                           BOOST_CURRENT_LOCATION);
}

// Unlike TextToNumber this does not throw: a number not in the table yields the first entry's
// text.
template <class Table>
const std::string& NumberToText(const Table& table, std::int32_t number)
{
    for (const auto& [name, value] : table)
        if (value == number)
            return *name;
    return *table.front().first;
}

// A missing child gives the fallback, so each side can be left out on its own.
std::uint32_t ReadSide(const Core::Property& node, const std::string& key, std::uint32_t fallback)
{
    const auto found = node.FindChild(key);
    return found == node.end() ? fallback : static_cast<std::uint32_t>(found->GetInt64());
}
}

// The name of the outer node is not checked; the settings are looked up in its child named
// SettingsResizer::CLASS_ID. A plain value, or a missing or plain-value child, gives default
// settings, whereas an unknown mode text throws.
SettingsResizer IFilterResize::Property2Settings(const Core::Property& node)
{
    SettingsResizer settings;
    if (node.IsValue())
        return settings;
    const auto inner = node.FindChild(SettingsResizer::CLASS_ID);
    if (inner == node.end() || inner->IsValue())
        return settings;

    const auto frameSizeMode = inner->FindChild(IResize::FRAME_SIZE_MODE);
    if (frameSizeMode != inner->end())
        settings.SetFrameSizeMode(TextToNumber(FrameSizeModes(), frameSizeMode->GetString(), "frame size mode"));
    const auto mode = inner->FindChild(IResize::MODE);
    if (mode != inner->end())
        settings.SetResizeMode(TextToNumber(ResizeModes(), mode->GetString(), "resize mode"));
    // SetSize takes both sides at once, so the current values serve as fallbacks: a node with just
    // a width leaves the height as constructed.
    settings.SetSize(ReadSide(*inner, Video::TAG_WIDTH, settings.GetWidth()),
                     ReadSide(*inner, Video::TAG_HEIGHT, settings.GetHeight()));
    settings.SetAspect(ReadSide(*inner, Video::TAG_ASPECTX, settings.GetAspectX()),
                       ReadSide(*inner, Video::TAG_ASPECTY, settings.GetAspectY()));
    return settings;
}

Core::Property IFilterResize::Settings2Property(const SettingsResizer& settings)
{
    Core::Property node(CLASS_ID);
    // A reference into `node`, so the calls below fill the tree that is returned.
    Core::Property& inner = node.SetChild(SettingsResizer::CLASS_ID);
    inner.SetChildT(IResize::FRAME_SIZE_MODE, NumberToText(FrameSizeModes(), settings.GetFrameSizeMode()));
    // Widened to the 64-bit type that ReadSide reads back with GetInt64.
    inner.SetChildT(Video::TAG_WIDTH, std::int64_t(settings.GetWidth()));
    inner.SetChildT(Video::TAG_HEIGHT, std::int64_t(settings.GetHeight()));
    inner.SetChildT(IResize::MODE, NumberToText(ResizeModes(), settings.GetResizeMode()));
    inner.SetChildT(Video::TAG_ASPECTX, std::int64_t(settings.GetAspectX()));
    inner.SetChildT(Video::TAG_ASPECTY, std::int64_t(settings.GetAspectY()));
    return node;
}
}
