/*
 * Defines the keys under which the fields of each shape kind are stored. The strings, not the
 * constant names, form the document format, so a constant may be renamed freely but its string may
 * not. The fields of one shape can share a serializer, so keys used together must be distinct.
 */
#include <Korvel/PhotoCore/ShapeKinds.h>

namespace Korvel::PhotoCore
{
namespace SerializeNames::RenderingTypeLineBase
{
const std::string THICKNESS = "Thickness";
const std::string OUTLINE_THICKNESS = "OutlineThickness";
const std::string STYLE = "Style";
}
namespace SerializeNames::RenderingTypeLineInfo
{
const std::string LENGTH = "Length";
}
namespace SerializeNames::RenderingTypeArrowInfo
{
const std::string ARROW_TYPE_HEAD = "ArrowTypeHead";
const std::string ARROW_TYPE_TAIL = "ArrowTypeTail";
}
namespace SerializeNames::RenderingTypeArrowShapedInfo
{
const std::string ARROW_SHAPE = "ArrowShape";
}
namespace SerializeNames::RenderingTypeRectangleInfo
{
// A constant of the same name in the picture group below holds "RoundingRadius", so the enclosing
// namespace decides which key is meant.
const std::string RADIUS = "Radius";
}
namespace SerializeNames::RenderingTypeBalloonInfo
{
// The constant is spelt differently from its string; documents contain "AdjustSizeByText".
const std::string AJUST_SIZE_BY_TEXT = "AdjustSizeByText";
}
namespace SerializeNames::RenderingTypeTextInfo
{
// The text kind also stores its width and height, with the keys of RenderingTypeBase.
const std::string TEXT = "Text";
const std::string TEXT_ALIGNMENT = "TextAlignment";
const std::string FONT = "Font";
const std::string FONT_SIZE = "FontSize";
const std::string FONT_EFFECTS = "FontEffects";
const std::string OUTLINE_SIZE = "OutlineSize";
const std::string BORDER_SIZE = "BorderSize";
const std::string BORDER_COLOR = "BorderColor";
const std::string BORDER_OPACITY = "BorderOpacity";
const std::string BACKGROUND_COLOR = "BackgroundColor";
const std::string BACKGROUND_OPACITY = "BackgroundOpacity";
}
namespace SerializeNames::RenderingTypePixmapInfo
{
const std::string ROUNDING_ENABLED = "RoundingEnabled";
const std::string RADIUS = "RoundingRadius";
// Also used by the foreground kind, whose own group below has no scale key.
const std::string SCALE = "Scale";
const std::string SHADOW = "Shadow";
const std::string SHADOW_COLOR = "ShadowColor";
const std::string SHADOW_OFFSET_X = "ShadowOffsetX";
const std::string SHADOW_OFFSET_Y = "ShadowOffsetY";
const std::string SHADOW_INTENSITY = "ShadowIntensity";
}
namespace SerializeNames::RenderingTypeForegroundInfo
{
const std::string SMOOTH = "Smooth";
const std::string MORPH = "Morph";
const std::string ADAPT = "Adapt";
const std::string IN_USE = "InUse";
}
namespace SerializeNames::RenderingTypeLassoInfo
{
const std::string LASSO_ITEMS = "LassoItems";
const std::string LASSO_IS_MINUS = "LassoIsMinus";
const std::string POINTS = "Points";
const std::string IS_BUTTON = "IsButton";
const std::string ACTIVE_LASSO = "ActiveLasso";
const std::string ACTIVE_POINT = "ActivePoint";
}
}
