/*
 * Implements the parts shapes are built from: general state such as visibility, z-value and
 * preset, the position with its angle, the scale, and the colours with opacity. Each part
 * compares, stores and loads itself under its own keys, and a shape calls them in turn on one
 * serializer. Positions are fractions of the frame, so turning needs no pixel sizes while cropping
 * does. Loading uses the present values as defaults, so keys that are missing change nothing.
 */
#include <Korvel/PhotoCore/ShapeAttributes.h>
#include <Korvel/PhotoCore/ShapeInfoBase.h>

#include "ShapeSerializeHelpers.h"

#include <Korvel/Core/Exceptions.h>

#include <algorithm>
#include <cmath>

namespace Korvel::PhotoCore
{
namespace SerializeNames::InfoTypeBase
{
// The strings in these groups are the keys inside stored documents. If one is changed, documents
// that hold the old key load as if the field were missing.
const std::string INDEX = "Index";
const std::string VISIBLE = "Visible";
const std::string SAVED = "Saved";
const std::string PRESET_ID = "PresetID";
const std::string ZVALUE = "ZValue";
const std::string CHANGE_TYPE = "ChangeType";
const std::string INFO_TYPE_BASE_TOOL_NAME = "InfoTypeBaseToolName";
}
namespace SerializeNames::PositionType
{
const std::string POSITION_X = "PositionX";
const std::string POSITION_Y = "PositionY";
const std::string ROTATION_ANGLE = "RotationAngle";
const std::string IS_DEFAULT = "PositionDefault";
}
namespace SerializeNames::ScaleType
{
const std::string SCALE_X = "ScaleX";
const std::string SCALE_Y = "ScaleY";
}
namespace SerializeNames::RenderingTypeBase
{
// The base stores its main colour under this key for other kinds as well, not just for text.
const std::string COLOR = "TextColor";
const std::string OUTLINE_COLOR = "OutlineColor";
const std::string OPACITY = "Opacity";
// RenderingTypeBase does not write the width and height itself; kinds with a box do, as the text
// kind shows.
const std::string WIDTH = "Width";
const std::string HEIGHT = "Height";
}

using namespace ShapeSerialize;

const double InfoTypeBase::ZValueMin = 100.0;
const double InfoTypeBase::ZValueMax = 2147483547.0;

// The index, the saved flag, the tool and the change type are left out, so two objects that differ
// only in those are equal.
bool InfoTypeBase::operator==(const InfoTypeBase& other) const
{
    return m_visible == other.m_visible && m_presetId == other.m_presetId && NearlyEqual(m_zValue, other.m_zValue);
}

void InfoTypeBase::Reset()
{
    m_index = -1;
    m_visible = true;
    m_saved = false;
    m_zValue = 0.0;
    m_toolId = IToolsId::NONE;
    m_presetId.clear();
}

void InfoTypeBase::Serialize(const SerializerPtr& serializer) const
{
    namespace Keys = SerializeNames::InfoTypeBase;
    WriteInt(serializer, Keys::INDEX, m_index);
    serializer->Set(Keys::VISIBLE, m_visible);
    serializer->Set(Keys::SAVED, m_saved);
    // The tool is stored by name, under a key other than the "ToolName" of ToolsId, because
    // ShapeInfoBase writes both into the same serializer.
    serializer->Set(Keys::INFO_TYPE_BASE_TOOL_NAME, IToolsId::GetToolName(m_toolId));
    serializer->Set(Keys::PRESET_ID, m_presetId);
    serializer->Set(Keys::ZVALUE, m_zValue);
    WriteInt(serializer, Keys::CHANGE_TYPE, m_changeType);
}

void InfoTypeBase::Deserialize(const ConstSerializerPtr& serializer)
{
    namespace Keys = SerializeNames::InfoTypeBase;
    ReadInt(serializer, Keys::INDEX, m_index);
    Read(serializer, Keys::VISIBLE, m_visible);
    Read(serializer, Keys::SAVED, m_saved);
    // Without the key, the default is the name of the present tool and so leads back to it. A
    // stored name that no tool has gives NONE.
    m_toolId = IToolsId::GetToolID(serializer->Get(Keys::INFO_TYPE_BASE_TOOL_NAME, IToolsId::GetToolName(m_toolId)));
    Read(serializer, Keys::PRESET_ID, m_presetId);
    try
    {
        Read(serializer, Keys::ZVALUE, m_zValue);
    }
    catch (const Core::WrongTypeIsRequested&)
    {
        // Older documents store the z-value as an integer; anything else leaves it as it is.
        try
        {
            // The current value as the default, truncated into the int32 range (a double outside
            // it has no int32 value).
            const double clamped = std::isnan(m_zValue) ? 0.0 : std::clamp(m_zValue, -2147483648.0, 2147483647.0);
            // A present z-value of 150.7 becomes the default 150, so in this branch the fraction
            // is lost even if the default is returned.
            const auto current = static_cast<long long>(static_cast<std::int32_t>(clamped));
            m_zValue = static_cast<std::int32_t>(serializer->Get(Keys::ZVALUE, current));
        }
        catch (const Core::WrongTypeIsRequested&)
        {
        }
    }
    ReadInt(serializer, Keys::CHANGE_TYPE, m_changeType);
}

bool PositionType::operator==(const PositionType& other) const
{
    return NearlyEqual(m_x, other.m_x) && NearlyEqual(m_y, other.m_y) && NearlyEqual(m_angle, other.m_angle)
           && m_isDefault == other.m_isDefault;
}

// Puts the centre in the middle of the frame with no rotation; m_isDefault is not touched.
void PositionType::Reset()
{
    m_x = 0.5;
    m_y = 0.5;
    m_angle = 0.0;
}

// Turns the centre with the frame and adds the same turn to the angle. The point (0.2, 0.3) goes
// to (0.7, 0.2) after one quarter turn, (0.8, 0.7) after two and (0.3, 0.8) after three.
void PositionType::Transpose(const Proc::SettingsEffectTranspose& transpose)
{
    // Copies are needed because m_x is overwritten before m_y is worked out from the old x.
    const double x = m_x;
    const double y = m_y;
    double added = 0.0;
    switch (transpose.GetAngle90())
    {
    case 1:
        m_x = 1 - y;
        m_y = x;
        added = 90;
        break;
    case 2:
        m_x = 1 - x;
        m_y = 1 - y;
        added = 180;
        break;
    case 3:
        m_x = y;
        m_y = 1 - x;
        added = 270;
        break;
    default:
        break;
    }
    // Adding 360 keeps fmod from seeing a negative sum for angles down to -360, and the next step
    // folds the result into the range above -180 up to 180. An angle of 100 with 270 added gives
    // 730, then 10; -90 with nothing added gives 270, then -90.
    double angle = std::fmod(added + m_angle + 360, 360);
    if (angle > 180)
        angle -= 360;
    m_angle = angle;
}

// Moves the centre into the region's own fractions. With a 400 pixel frame and a region 200 wide
// starting at 100, x = 0.5 stays 0.5, while x = 0.1 becomes -0.3: a centre outside the region is
// kept outside, not clamped.
void PositionType::Crop(const Conf::FrameInfo& frame, const ROI& roi)
{
    if (!IRenderingType::HasArea(roi))
        return;
    m_x = (double(frame.width) * m_x - roi.x) / roi.width;
    m_y = (double(frame.height) * m_y - roi.y) / roi.height;
}

void PositionType::Serialize(const SerializerPtr& serializer) const
{
    namespace Keys = SerializeNames::PositionType;
    serializer->Set(Keys::POSITION_X, m_x);
    serializer->Set(Keys::POSITION_Y, m_y);
    serializer->Set(Keys::ROTATION_ANGLE, m_angle);
    serializer->Set(Keys::IS_DEFAULT, m_isDefault);
}

void PositionType::Deserialize(const ConstSerializerPtr& serializer)
{
    namespace Keys = SerializeNames::PositionType;
    Read(serializer, Keys::POSITION_X, m_x);
    Read(serializer, Keys::POSITION_Y, m_y);
    Read(serializer, Keys::ROTATION_ANGLE, m_angle);
    Read(serializer, Keys::IS_DEFAULT, m_isDefault);
}

void ScaleType::Serialize(const SerializerPtr& serializer) const
{
    serializer->Set(SerializeNames::ScaleType::SCALE_X, m_x);
    serializer->Set(SerializeNames::ScaleType::SCALE_Y, m_y);
}

void ScaleType::Deserialize(const ConstSerializerPtr& serializer)
{
    Read(serializer, SerializeNames::ScaleType::SCALE_X, m_x);
    Read(serializer, SerializeNames::ScaleType::SCALE_Y, m_y);
}

bool RenderingTypeBase::operator==(const RenderingTypeBase& other) const
{
    return color == other.color && outlineColor == other.outlineColor && opacity == other.opacity;
}

void RenderingTypeBase::Serialize(const SerializerPtr& serializer) const
{
    namespace Keys = SerializeNames::RenderingTypeBase;
    WriteColor(serializer, Keys::COLOR, color);
    WriteColor(serializer, Keys::OUTLINE_COLOR, outlineColor);
    WriteInt(serializer, Keys::OPACITY, opacity);
}

void RenderingTypeBase::Deserialize(const ConstSerializerPtr& serializer)
{
    namespace Keys = SerializeNames::RenderingTypeBase;
    ReadColor(serializer, Keys::COLOR, color);
    ReadColor(serializer, Keys::OUTLINE_COLOR, outlineColor);
    ReadInt(serializer, Keys::OPACITY, opacity);
}

void RenderingTypeBase::Reset()
{
    color = Proc::Color(0, 0, 0, 255);
    outlineColor = Proc::Color(0, 0, 0, 255);
    opacity = 255;
}

// Removing a shape only hides it and marks it as not saved; the object and its other settings
// remain. The flag is ignored here and matters in the override below.
void RenderingTypeBase::Remove(ShapeInfoBase& shape, bool)
{
    shape.SetVisible(false);
    shape.SetSaved(false);
}

// For kinds that can also give up their tool: with clearTool set, the shape ends with the tool
// NONE as well.
void RenderingTypeBaseToolIdRemovable::Remove(ShapeInfoBase& shape, bool clearTool)
{
    RenderingTypeBase::Remove(shape, clearTool);
    if (clearTool)
        shape.SetCurrentTool(IToolsId::NONE);
}
}
