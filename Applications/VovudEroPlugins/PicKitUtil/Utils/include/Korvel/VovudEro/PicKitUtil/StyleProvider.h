/*
 * Declares the option names as std::string constants and one static lookup that turns a name into
 * a QVariant. The names are objects set up at start-up in StyleProvider.cpp, so static
 * initialisers in other units must not read them. A declared name need not have a value:
 * Option(MenuOffset) gives an invalid QVariant, whose toInt() is 0, so check isValid() wherever 0
 * would mean something.
 */
#pragma once

#include <QVariant>

#include <string>

namespace Korvel::VovudEro
{
// The photo kit's fixed table of style options, read by name.
class StyleProvider
{
public:
    static const std::string TextSpacer;
    static const std::string TextBottomMargin;
    static const std::string FileInfoGridColorLine;
    static const std::string FillSlider;
    static const std::string SceneBackgroundColor;
    static const std::string ResizePresetWidgetSpacing;
    static const std::string ResizePresetWidgetBottomSpacing;
    static const std::string HandModeHotkey;
    static const std::string HandModeHotkeyName;
    static const std::string MaxVisibleFontsItems;
    static const std::string WidthLeftContainer;  // "WightLeftContainer"
    static const std::string WidthRightContainer; // "WightRightContainer"
    static const std::string MenuOrientation;
    static const std::string MenuOffset;
    static const std::string CopyPasteShadowSpacing;
    static const std::string CopyPasteShadowLeftSpacer;
    static const std::string CopyPasteSpacing;
    static const std::string CopyPasteOutlinePolicyAbsolute;
    static const std::string ApplyResetSpacer;
    static const std::string ToolsSelectorMaxCenterElements;
    static const std::string ToolsSelectorReservedSpace;
    static const std::string ToolsSelectorButtonHeight;

    // The value stored under the name (exact, case-sensitive), or an invalid QVariant.
    static QVariant Option(const std::string& name);
};
}
