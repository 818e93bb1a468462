/*
 * Defines the option names and the constant table that Option() searches. The table copies the
 * names as its keys and is built once at start-up; afterwards it is only read, so lookups need no
 * lock. To add an option, define its name above the table and give it a row there.
 */
#include <Korvel/VovudEro/PicKitUtil/StyleProvider.h>

#include <map>

namespace Korvel::VovudEro
{
// The names first: the table below is built from them in the same unit.
const std::string StyleProvider::TextSpacer = "TextSpacer";
const std::string StyleProvider::TextBottomMargin = "TextBottomMargin";
const std::string StyleProvider::FileInfoGridColorLine = "FileInfoGridColorLine";
const std::string StyleProvider::FillSlider = "FillSlider";
const std::string StyleProvider::SceneBackgroundColor = "SceneBackgroundColor";
const std::string StyleProvider::ResizePresetWidgetSpacing = "ResizePresetWidgetSpacing";
const std::string StyleProvider::ResizePresetWidgetBottomSpacing = "ResizePresetWidgetBottomSpacing";
const std::string StyleProvider::HandModeHotkey = "HandModeHotkey";
const std::string StyleProvider::HandModeHotkeyName = "HandModeHotkeyName";
const std::string StyleProvider::MaxVisibleFontsItems = "MaxVisibleFontsItems";
// The text of these two differs from the constant's name, so look them up through the constants.
// Neither has a row in the table, nor do the two menu names below: Option() returns an invalid
// QVariant for them.
const std::string StyleProvider::WidthLeftContainer = "WightLeftContainer";
const std::string StyleProvider::WidthRightContainer = "WightRightContainer";
const std::string StyleProvider::MenuOrientation = "MenuOrientation";
const std::string StyleProvider::MenuOffset = "MenuOffset";
const std::string StyleProvider::CopyPasteShadowSpacing = "CopyPasteShadowSpacing";
const std::string StyleProvider::CopyPasteShadowLeftSpacer = "CopyPasteShadowLeftSpacer";
const std::string StyleProvider::CopyPasteSpacing = "CopyPasteSpacing";
const std::string StyleProvider::CopyPasteOutlinePolicyAbsolute = "CopyPasteOutlinePolicyAbsolute";
const std::string StyleProvider::ApplyResetSpacer = "ApplyResetSpacer";
// This name and the next have no row in the table either.
const std::string StyleProvider::ToolsSelectorMaxCenterElements = "ToolsSelectorMaxCenterElements";
const std::string StyleProvider::ToolsSelectorReservedSpace = "ToolsSelectorReservedSpace";
const std::string StyleProvider::ToolsSelectorButtonHeight = "ToolsSelectorButtonHeight";

namespace
{
// The variant's type follows the literal: 26 is an int, false a bool, and the colours are strings
// that the reader has to turn into a QColor. The hotkey is cast to int so that toInt() reads it
// back. Should a name appear twice, the first row wins without a warning.
const std::map<std::string, QVariant> Options{
    {StyleProvider::TextSpacer, 26},
    {StyleProvider::TextBottomMargin, 8},
    {StyleProvider::FileInfoGridColorLine, "#4E5463"},
    {StyleProvider::FillSlider, false},
    {StyleProvider::SceneBackgroundColor, "#17191F"},
    {StyleProvider::ResizePresetWidgetSpacing, 11},
    {StyleProvider::ResizePresetWidgetBottomSpacing, 11},
    {StyleProvider::HandModeHotkey, static_cast<int>(Qt::Key_Space)},
    {StyleProvider::HandModeHotkeyName, "Space"},
    {StyleProvider::MaxVisibleFontsItems, 14},
    {StyleProvider::CopyPasteShadowSpacing, 21},
    {StyleProvider::CopyPasteShadowLeftSpacer, 0},
    {StyleProvider::CopyPasteSpacing, 7},
    {StyleProvider::CopyPasteOutlinePolicyAbsolute, true},
    {StyleProvider::ApplyResetSpacer, 9},
    {StyleProvider::ToolsSelectorButtonHeight, 66},
};
}

QVariant StyleProvider::Option(const std::string& name)
{
    // Searching leaves the table unchanged for an unknown name. A stored 0, as for
    // CopyPasteShadowLeftSpacer, is still a valid QVariant, which isValid() tells apart from a
    // missing one.
    const auto found = Options.find(name);
    return found == Options.end() ? QVariant() : found->second;
}
}
