#pragma once

#include <Korvel/PhotoCore/ShapeAttributes.h>
#include <Korvel/PhotoCore/ToolsId.h>
#include <Korvel/RefCount.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Korvel::PhotoCore
{
// The eleven shape kinds as bits; a set of kinds is their bitwise or.
enum ShapeType : std::uint32_t
{
    SHAPE_TYPE_TEXT = 1,
    SHAPE_TYPE_LINE = 2,
    SHAPE_TYPE_ARROW = 4,
    SHAPE_TYPE_RECTANGLE = 8,
    SHAPE_TYPE_ELLIPSE = 16,
    SHAPE_TYPE_MARKER = 32,
    SHAPE_TYPE_SHAPED_ARROW = 64,
    SHAPE_TYPE_PIXMAP = 128,
    SHAPE_TYPE_FOREGROUND = 256,
    SHAPE_TYPE_BALLOON = 512,
    SHAPE_TYPE_LASSO = 1024,
    SHAPE_TYPE_ALL = 2047,
};

// The larger of two indexes, where 0xFFFFFFFF means that there is none.
unsigned MaxIndex(unsigned a, unsigned b);

// One drawn annotation: the attributes every kind has, the tool that made it (InfoTypeBase) and
// the current tool (ToolsId). Each kind's ShapeInfoT adds its rendering settings.
class ShapeInfoBase : public virtual IRefCountable, public ToolsId, public InfoTypeBase
{
public:
    using Ptr = boost::intrusive_ptr<ShapeInfoBase>;
    using ConstPtr = boost::intrusive_ptr<const ShapeInfoBase>;

    struct CreatorItem
    {
        ShapeType type;
        std::string classId;
        std::function<Ptr(IToolsId::Value)> creator;
    };
    using CreatorTable = std::vector<CreatorItem>;

    explicit ShapeInfoBase(IToolsId::Value tool);

    void Serialize(const SerializerPtr& serializer) const override;
    void Deserialize(const ConstSerializerPtr& serializer) override;
    // Same kind, equal attributes and positions; the tools are not compared.
    virtual bool operator==(const ShapeInfoBase& other) const;
    bool operator!=(const ShapeInfoBase& other) const { return !(*this == other); }

    virtual ShapeType GetShapeType() const = 0;
    virtual Ptr Clone() const = 0;
    virtual const IRenderingType& RenderingSettings() const = 0;
    virtual IRenderingType& RenderingSettings() = 0;
    virtual bool IsSaved() const = 0;
    virtual void Remove(bool clearTool) = 0;
    void Reset() override;

    void Transpose(const Conf::FrameInfo& frame, const Proc::SettingsEffectTranspose& transpose);
    void Resize(const Conf::FrameInfo& from, const Conf::FrameInfo& to);
    void Crop(const Conf::FrameInfo& frame, const ROI& roi);

    const PositionType& GetPosition() const { return m_position; }
    PositionType& GetPosition() { return m_position; }

    // The creator table in its fixed order, built on first use.
    static const CreatorTable& GetCreatorTable();
    // The item of that class id or shape type; the table's end when there is none.
    static CreatorTable::const_iterator GetCreatorItem(const std::string& classId);
    static CreatorTable::const_iterator GetCreatorItem(ShapeType type);

private:
    PositionType m_position;
};
}
