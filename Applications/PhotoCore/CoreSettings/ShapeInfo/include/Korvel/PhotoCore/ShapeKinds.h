/*
 * Builds the settings from reusable parts: a common base, a stroke part and a box part templated
 * on its default size. The parts offer plain helpers such as SerializeStroke and TransposeBox,
 * which the kinds' overrides call. Line lengths and box sizes are fractions of the frame, so they
 * are recomputed when the frame is transposed or cropped; the position belongs to the shape and is
 * passed to Resize by reference. ShapeInfoT then wraps each settings class with its kind bit.
 */
#pragma once

// The rendering settings of the eleven shape kinds and their shape classes.

#include <Korvel/PhotoCore/ShapeInfoT.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Korvel::PhotoCore
{
namespace SerializeNames::RenderingTypeLineBase
{
// The stroke keys share a node with the kind's own keys, as SerializeStroke writes straight into
// the serializer it is given, so a kind with a stroke must not reuse their names.
extern const std::string THICKNESS;
extern const std::string OUTLINE_THICKNESS;
extern const std::string STYLE;
}
namespace SerializeNames::RenderingTypeLineInfo
{
extern const std::string LENGTH;
}
namespace SerializeNames::RenderingTypeArrowInfo
{
extern const std::string ARROW_TYPE_HEAD;
extern const std::string ARROW_TYPE_TAIL;
}
namespace SerializeNames::RenderingTypeArrowShapedInfo
{
extern const std::string ARROW_SHAPE;
}
namespace SerializeNames::RenderingTypeRectangleInfo
{
extern const std::string RADIUS;
}
namespace SerializeNames::RenderingTypeBalloonInfo
{
extern const std::string AJUST_SIZE_BY_TEXT;
}
namespace SerializeNames::RenderingTypeTextInfo
{
extern const std::string TEXT;
extern const std::string TEXT_ALIGNMENT;
extern const std::string FONT;
extern const std::string FONT_SIZE;
extern const std::string FONT_EFFECTS;
extern const std::string OUTLINE_SIZE;
extern const std::string BORDER_SIZE;
extern const std::string BORDER_COLOR;
extern const std::string BORDER_OPACITY;
extern const std::string BACKGROUND_COLOR;
extern const std::string BACKGROUND_OPACITY;
}
namespace SerializeNames::RenderingTypePixmapInfo
{
extern const std::string ROUNDING_ENABLED;
extern const std::string RADIUS;
extern const std::string SCALE;
extern const std::string SHADOW;
extern const std::string SHADOW_COLOR;
extern const std::string SHADOW_OFFSET_X;
extern const std::string SHADOW_OFFSET_Y;
extern const std::string SHADOW_INTENSITY;
}
namespace SerializeNames::RenderingTypeForegroundInfo
{
extern const std::string SMOOTH;
extern const std::string MORPH;
extern const std::string ADAPT;
extern const std::string IN_USE;
}
namespace SerializeNames::RenderingTypeLassoInfo
{
// LASSO_ITEMS and POINTS name nested collections: a lasso element holds LASSO_IS_MINUS and POINTS,
// and a point element holds IS_BUTTON beside the common position keys. The two ACTIVE keys sit at
// the top, next to LASSO_ITEMS.
extern const std::string LASSO_ITEMS;
extern const std::string LASSO_IS_MINUS;
extern const std::string POINTS;
extern const std::string IS_BUTTON;
extern const std::string ACTIVE_LASSO;
extern const std::string ACTIVE_POINT;
}

namespace LineInfoBaseDetails
{
// The stroke of lines, arrows, ellipses, rectangles and pictures.
class RenderingTypeLineBase : public virtual IRenderingType
{
public:
    bool operator==(const RenderingTypeLineBase& other) const;
    void SerializeStroke(const SerializerPtr& serializer) const;
    void DeserializeStroke(const ConstSerializerPtr& serializer);

    // Resizing casts this to unsigned and back, so it must not be negative.
    std::int32_t thickness = 1;
    double outlineThickness = 0.0;
    std::int32_t style = 0;
};
}

namespace RectangleInfoDetailsBase
{
// The size of box-shaped kinds as fractions of the frame; the default is
// WidthNumerator / Denominator by HeightNumerator / Denominator.
template <int WidthNumerator, int HeightNumerator, int Denominator>
class RenderingTypeRectangleBaseT : public virtual IRenderingType
{
public:
    bool operator==(const RenderingTypeRectangleBaseT& other) const
    {
        // Transposing and cropping recompute these values in floating point, where rounding could
        // make an exact comparison fail.
        return NearlyEqual(width, other.width) && NearlyEqual(height, other.height);
    }
    void TransposeBox(const Conf::FrameInfo& frame, const Proc::SettingsEffectTranspose& transpose)
    {
        // A negative aspect leaves the fractions as they are. Otherwise the two change by
        // reciprocal factors and their product is kept: 0.25 by 0.25 with aspect 2 becomes 0.125
        // by 0.5, still 0.0625.
        const double aspect = GetTransposeAspect(frame, transpose);
        if (aspect < 0)
            return;
        width /= aspect;
        height *= aspect;
    }
    void CropBox(const Conf::FrameInfo& frame, const ROI& roi) { CropImpl(frame, roi, width, height); }
    void SerializeBox(const SerializerPtr& serializer) const
    {
        serializer->Set(SerializeNames::RenderingTypeBase::WIDTH, width);
        serializer->Set(SerializeNames::RenderingTypeBase::HEIGHT, height);
    }
    void DeserializeBox(const ConstSerializerPtr& serializer)
    {
        // The held value is passed as the fallback, so a node without the key leaves the size as
        // it was.
        width = serializer->Get(SerializeNames::RenderingTypeBase::WIDTH, width);
        height = serializer->Get(SerializeNames::RenderingTypeBase::HEIGHT, height);
    }

    // The cast forces a floating-point division: QuarterBox gets 1.0 / 4 = 0.25, where the
    // integers 1 / 4 would give 0. UnsizedBox gets -1.0 / 1 = -1.0.
    double width = double(WidthNumerator) / Denominator;
    double height = double(HeightNumerator) / Denominator;
};
using QuarterBox = RenderingTypeRectangleBaseT<1, 1, 4>;
using UnsizedBox = RenderingTypeRectangleBaseT<-1, -1, 1>;
}

namespace LineInfoDetails
{
class RenderingType : public RenderingTypeBaseToolIdRemovable, public LineInfoBaseDetails::RenderingTypeLineBase
{
public:
    bool operator==(const RenderingType& other) const;
    void Serialize(const SerializerPtr& serializer) const override;
    void Deserialize(const ConstSerializerPtr& serializer) override;
    void Transpose(const Conf::FrameInfo& frame, const Proc::SettingsEffectTranspose& transpose) override;
    void Resize(const Conf::FrameInfo& from, const Conf::FrameInfo& to, PositionType& position) override;
    void Crop(const Conf::FrameInfo& frame, const ROI& roi) override;

    // A fraction of the frame's width, as Crop treats it: 0.25 on a frame 4000 wide is 1000.
    double length = 0.25;
};
}

namespace ArrowInfoDetails
{
// Head and tail are types without a size, so the line's Transpose, Resize and Crop serve
// unchanged.
class RenderingType : public LineInfoDetails::RenderingType
{
public:
    bool operator==(const RenderingType& other) const;
    void Serialize(const SerializerPtr& serializer) const override;
    void Deserialize(const ConstSerializerPtr& serializer) override;

    std::int32_t headType = 2;
    std::int32_t tailType = 0;
};
}

namespace ShapedArrowInfoDetails
{
// A sibling of the arrow, not a special case of it: it builds on the line directly and so has no
// head or tail type.
class RenderingType : public LineInfoDetails::RenderingType
{
public:
    bool operator==(const RenderingType& other) const;
    void Serialize(const SerializerPtr& serializer) const override;
    void Deserialize(const ConstSerializerPtr& serializer) override;

    std::int32_t arrowShape = 0;
};
}

namespace MarkerInfoDetails
{
class RenderingType : public RenderingTypeBaseToolIdRemovable, public RectangleInfoDetailsBase::QuarterBox
{
public:
    bool operator==(const RenderingType& other) const;
    void Serialize(const SerializerPtr& serializer) const override;
    void Deserialize(const ConstSerializerPtr& serializer) override;
    void Transpose(const Conf::FrameInfo& frame, const Proc::SettingsEffectTranspose& transpose) override;
    void Resize(const Conf::FrameInfo& from, const Conf::FrameInfo& to, PositionType& position) override;
    void Crop(const Conf::FrameInfo& frame, const ROI& roi) override;
};
}

namespace BalloonInfoDetails
{
// Starts at -1 by -1, which cannot be a real fraction of a frame and so tells an unsized balloon
// from a sized one. It has no stroke for Resize to scale.
class RenderingType : public RenderingTypeBaseToolIdRemovable, public RectangleInfoDetailsBase::UnsizedBox
{
public:
    bool operator==(const RenderingType& other) const;
    void Serialize(const SerializerPtr& serializer) const override;
    void Deserialize(const ConstSerializerPtr& serializer) override;
    void Transpose(const Conf::FrameInfo& frame, const Proc::SettingsEffectTranspose& transpose) override;
    void Resize(const Conf::FrameInfo& from, const Conf::FrameInfo& to, PositionType& position) override;
    void Crop(const Conf::FrameInfo& frame, const ROI& roi) override;

    bool adjustSizeByText = false;
};
}

namespace EllipseInfoDetails
{
// Combines the stroke and box parts, so Resize has to carry the thickness along with the box,
// while Transpose and Crop touch the box alone.
class RenderingType : public RenderingTypeBaseToolIdRemovable,
                      public LineInfoBaseDetails::RenderingTypeLineBase,
                      public RectangleInfoDetailsBase::QuarterBox
{
public:
    bool operator==(const RenderingType& other) const;
    void Serialize(const SerializerPtr& serializer) const override;
    void Deserialize(const ConstSerializerPtr& serializer) override;
    void Transpose(const Conf::FrameInfo& frame, const Proc::SettingsEffectTranspose& transpose) override;
    void Resize(const Conf::FrameInfo& from, const Conf::FrameInfo& to, PositionType& position) override;
    void Crop(const Conf::FrameInfo& frame, const ROI& roi) override;
};
}

namespace RectangleInfoDetails
{
class RenderingType : public EllipseInfoDetails::RenderingType
{
public:
    bool operator==(const RenderingType& other) const;
    void Serialize(const SerializerPtr& serializer) const override;
    void Deserialize(const ConstSerializerPtr& serializer) override;

    // Untouched by the inherited Transpose, Resize and Crop, which know just the ellipse's fields:
    // a radius of 5 is still 5 after them.
    double radius = 0.0;
};
}

namespace PixmapInfoDetails
{
// Has a stroke but no box part: its size is a pair of scale factors, not fractions of the frame.
// It declares no Transpose, Resize or Crop of its own, so the inherited ones apply.
class RenderingType : public RenderingTypeBase, public LineInfoBaseDetails::RenderingTypeLineBase
{
public:
    bool operator==(const RenderingType& other) const;
    void Serialize(const SerializerPtr& serializer) const override;
    void Deserialize(const ConstSerializerPtr& serializer) override;

    bool roundingEnabled = true;
    double roundingRadius = 0.0;
    ScaleType scale{1.0, 1.0};
    bool shadow = false;
    Proc::Color shadowColor{0, 0, 0, 255};
    double shadowIntensity = 0.25;
    std::int32_t shadowOffsetX = 1;
    std::int32_t shadowOffsetY = 1;
};
}

namespace ForegroundInfoDetails
{
class RenderingType : public RenderingTypeBase
{
public:
    bool operator==(const RenderingType& other) const;
    // Smooth, morph and adapt only: whether the two give the same effect.
    bool IsEqualEffectInfo(const RenderingType& other) const;
    void Serialize(const SerializerPtr& serializer) const override;
    void Deserialize(const ConstSerializerPtr& serializer) override;
    // The scale back to 1.0, then the colours; the effect parameters keep their values.
    void Reset() override;

    ScaleType scale{1.0, 1.0};
    // IsEqualEffectInfo and Reset both treat these three as a group, so a new effect parameter has
    // to be considered in both.
    std::int32_t smooth = 0;
    std::int32_t morph = 0;
    std::int32_t adapt = 0;
    bool inUse = false;
};
}

namespace LassoInfoDetails
{
// The default constructor is spelled out because the three-argument one suppresses the implicit
// one, and Deserialize makes a default point before reading into it.
struct Point
{
    Point() = default;
    Point(int x, int y, bool isButton) : x(x), y(y), isButton(isButton) {}
    bool operator==(const Point& other) const { return x == other.x && y == other.y && isButton == other.isButton; }

    std::int32_t x = 0;
    std::int32_t y = 0;
    bool isButton = false;
};

// Equality depends on the order of the points: the same points listed from another start make a
// different lasso.
struct Lasso
{
    bool operator==(const Lasso& other) const { return points == other.points && isMinus == other.isMinus; }

    std::vector<Point> points;
    bool isMinus = false;
};

// Holds lassos, which hold points, and two indexes for the active ones. Deserialize overwrites the
// indexes but appends the lassos, so the two fit together when the list was empty beforehand: with
// two lassos held and activeLasso 0 read, index 0 is still the first one held.
class RenderingType : public RenderingTypeBase
{
public:
    bool operator==(const RenderingType& other) const;
    void Serialize(const SerializerPtr& serializer) const override;
    // Appends the stored lassos to those already held.
    void Deserialize(const ConstSerializerPtr& serializer) override;
    void Reset() override;
    // A selection is never waiting to be saved.
    bool IsSaved(bool) const override { return true; }

    std::vector<Lasso> lassos;
    // -1 means none, as no vector index is negative; Reset returns both to it.
    std::int32_t activeLasso = -1;
    std::int32_t activePoint = -1;
};
}

namespace TextInfoDetails
{
// The size follows from the text as measured, so width and height are fields of its own that start
// at zero, not the box part with its fractional default.
class RenderingType : public RenderingTypeBaseToolIdRemovable
{
public:
    bool operator==(const RenderingType& other) const;
    void Serialize(const SerializerPtr& serializer) const override;
    void Deserialize(const ConstSerializerPtr& serializer) override;
    // Scales the font size with the text's width; the box is measured again by whoever draws it.
    void Resize(const Conf::FrameInfo& from, const Conf::FrameInfo& to, PositionType& position) override;

    double outlineSize = 0.0;
    Proc::Color borderColor{0, 0, 0, 255};
    std::uint8_t borderOpacity = 255;
    double borderSize = 0.0;
    std::uint8_t backgroundOpacity = 0;
    Proc::Color backgroundColor{0, 0, 0, 255};
    std::string text;
    std::int32_t alignment = 1;
    std::string font;
    std::int32_t fontSize = 96;
    std::int32_t fontEffects = 0;
    double width = 0.0;
    double height = 0.0;
};
}

using TextInfo = ShapeInfoT<TextInfoDetails::RenderingType, SHAPE_TYPE_TEXT>;
using LineInfo = ShapeInfoT<LineInfoDetails::RenderingType, SHAPE_TYPE_LINE>;
using ArrowInfo = ShapeInfoT<ArrowInfoDetails::RenderingType, SHAPE_TYPE_ARROW>;
using RectangleInfo = ShapeInfoT<RectangleInfoDetails::RenderingType, SHAPE_TYPE_RECTANGLE>;
using EllipseInfo = ShapeInfoT<EllipseInfoDetails::RenderingType, SHAPE_TYPE_ELLIPSE>;
using MarkerInfo = ShapeInfoT<MarkerInfoDetails::RenderingType, SHAPE_TYPE_MARKER>;
using ShapedArrowInfo = ShapeInfoT<ShapedArrowInfoDetails::RenderingType, SHAPE_TYPE_SHAPED_ARROW>;
using PixmapInfo = ShapeInfoT<PixmapInfoDetails::RenderingType, SHAPE_TYPE_PIXMAP>;
using ForegroundInfo = ShapeInfoT<ForegroundInfoDetails::RenderingType, SHAPE_TYPE_FOREGROUND>;
using BalloonInfo = ShapeInfoT<BalloonInfoDetails::RenderingType, SHAPE_TYPE_BALLOON>;
using LassoInfo = ShapeInfoT<LassoInfoDetails::RenderingType, SHAPE_TYPE_LASSO>;
}
