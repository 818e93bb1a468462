#pragma once

// The attribute values that every annotation shape has, whatever its kind. The shape writes them
// with its own keys into one serializer node; they are never nested objects.

#include <Korvel/PhotoCore/IRenderingType.h>
#include <Korvel/PhotoCore/IToolsId.h>
#include <Korvel/PhotoUtil/ISerializer.h>
#include <Korvel/Proc/Color.h>

#include <cstdint>
#include <string>

namespace Korvel::PhotoCore
{
class ShapeInfoBase;

namespace SerializeNames::InfoTypeBase
{
extern const std::string INDEX;
extern const std::string VISIBLE;
extern const std::string SAVED;
extern const std::string PRESET_ID;
extern const std::string ZVALUE;
extern const std::string CHANGE_TYPE;
extern const std::string INFO_TYPE_BASE_TOOL_NAME;
}
namespace SerializeNames::PositionType
{
extern const std::string POSITION_X;
extern const std::string POSITION_Y;
extern const std::string ROTATION_ANGLE;
extern const std::string IS_DEFAULT;
}
namespace SerializeNames::ScaleType
{
extern const std::string SCALE_X;
extern const std::string SCALE_Y;
}
namespace SerializeNames::RenderingTypeBase
{
extern const std::string COLOR;
extern const std::string OUTLINE_COLOR;
extern const std::string OPACITY;
extern const std::string WIDTH;
extern const std::string HEIGHT;
}

// Doubles of shapes compare with an absolute tolerance of 1e-5, bounds included.
inline bool NearlyEqual(double a, double b)
{
    return b - 1e-5 <= a && a <= b + 1e-5;
}

using SerializerPtr = boost::intrusive_ptr<PhotoUtil::ISerializer>;
using ConstSerializerPtr = boost::intrusive_ptr<const PhotoUtil::ISerializer>;

// Identity and stacking of a shape.
class InfoTypeBase : public virtual PhotoUtil::ISerializable
{
public:
    static const double ZValueMin; // 100.0
    static const double ZValueMax; // 2147483547.0

    explicit InfoTypeBase(IToolsId::Value toolId) : m_toolId(toolId) {}

    // Equal visible flags, preset ids and z-values; index, saved flag, tool id and change type
    // are not compared.
    bool operator==(const InfoTypeBase& other) const;
    bool operator!=(const InfoTypeBase& other) const { return !(*this == other); }

    virtual void Reset();
    virtual void SetSaved(bool saved) { m_saved = saved; }

    void Serialize(const SerializerPtr& serializer) const override;
    void Deserialize(const ConstSerializerPtr& serializer) override;

    std::int32_t GetIndex() const { return m_index; }
    void SetIndex(std::int32_t index) { m_index = index; }
    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    IToolsId::Value GetToolId() const { return m_toolId; }
    void SetToolId(IToolsId::Value toolId) { m_toolId = toolId; }
    const std::string& GetPresetId() const { return m_presetId; }
    void SetPresetId(const std::string& presetId) { m_presetId = presetId; }
    double GetZValue() const { return m_zValue; }
    void SetZValue(double zValue) { m_zValue = zValue; }
    std::int32_t GetChangeType() const { return m_changeType; }
    void SetChangeType(std::int32_t changeType) { m_changeType = changeType; }
    bool GetSavedFlag() const { return m_saved; }

private:
    std::int32_t m_index = -1;
    bool m_visible = true;
    IToolsId::Value m_toolId;
    std::string m_presetId;
    double m_zValue = 0.0;
    std::int32_t m_changeType = 0;
    bool m_saved = false;
};

// A shape's reference point as fractions of the frame, its rotation in degrees and whether the
// user has placed it.
class PositionType : public virtual PhotoUtil::ISerializable
{
public:
    PositionType() = default;
    PositionType(double x, double y, double angle = 0.0, bool isDefault = true)
        : m_x(x), m_y(y), m_angle(angle), m_isDefault(isDefault)
    {
    }

    bool operator==(const PositionType& other) const;
    bool operator!=(const PositionType& other) const { return !(*this == other); }
    // Back to the middle, unrotated; the default flag keeps its value.
    void Reset();
    void Transpose(const Proc::SettingsEffectTranspose& transpose);
    // The position as fractions of the region; unchanged for a region without area.
    void Crop(const Conf::FrameInfo& frame, const ROI& roi);

    void Serialize(const SerializerPtr& serializer) const override;
    void Deserialize(const ConstSerializerPtr& serializer) override;

    double GetX() const { return m_x; }
    double GetY() const { return m_y; }
    double GetAngle() const { return m_angle; }
    bool IsDefault() const { return m_isDefault; }
    void SetX(double x) { m_x = x; }
    void SetY(double y) { m_y = y; }
    void SetAngle(double angle) { m_angle = angle; }
    void SetDefault(bool isDefault) { m_isDefault = isDefault; }

private:
    double m_x = 0.5;
    double m_y = 0.5;
    double m_angle = 0.0;
    bool m_isDefault = true;
};

class ScaleType : public virtual PhotoUtil::ISerializable
{
public:
    explicit ScaleType(double both = 1.0) : m_x(both), m_y(both) {}
    ScaleType(double x, double y) : m_x(x), m_y(y) {}

    bool operator==(const ScaleType& other) const { return NearlyEqual(m_x, other.m_x) && NearlyEqual(m_y, other.m_y); }
    bool operator!=(const ScaleType& other) const { return !(*this == other); }
    ScaleType operator*(double factor) const { return ScaleType(m_x * factor, m_y * factor); }
    ScaleType operator/(double divisor) const { return ScaleType(m_x / divisor, m_y / divisor); }
    ScaleType& operator*=(double factor) { return *this = *this * factor; }
    ScaleType& operator/=(double divisor) { return *this = *this / divisor; }
    void Reset() { m_x = m_y = 1.0; }

    void Serialize(const SerializerPtr& serializer) const override;
    void Deserialize(const ConstSerializerPtr& serializer) override;

    double GetX() const { return m_x; }
    double GetY() const { return m_y; }

private:
    double m_x;
    double m_y;
};

// Colour, outline colour and opacity, which every kind has, and the hooks the kinds override.
class RenderingTypeBase : public virtual PhotoUtil::ISerializable, public virtual IRenderingType
{
public:
    RenderingTypeBase() = default;

    bool operator==(const RenderingTypeBase& other) const;
    bool operator!=(const RenderingTypeBase& other) const { return !(*this == other); }

    void Serialize(const SerializerPtr& serializer) const override;
    void Deserialize(const ConstSerializerPtr& serializer) override;
    // Opaque black colour and outline, full opacity.
    virtual void Reset();
    // Hides the shape and marks it unsaved; the flag is not used here.
    virtual void Remove(ShapeInfoBase& shape, bool clearTool);
    virtual bool IsSaved(bool saved) const { return saved; }

    void Transpose(const Conf::FrameInfo&, const Proc::SettingsEffectTranspose&) override {}
    void Resize(const Conf::FrameInfo&, const Conf::FrameInfo&, PositionType&) override {}
    void Crop(const Conf::FrameInfo&, const ROI&) override {}

    Proc::Color color{255, 255, 255, 255};
    Proc::Color outlineColor{0, 0, 0, 0};
    std::uint8_t opacity = 255;
};

// As RenderingTypeBase, and a removal asked to clear the tool also sets the shape's current tool
// to NONE.
class RenderingTypeBaseToolIdRemovable : public RenderingTypeBase
{
public:
    void Remove(ShapeInfoBase& shape, bool clearTool) override;
};
}
