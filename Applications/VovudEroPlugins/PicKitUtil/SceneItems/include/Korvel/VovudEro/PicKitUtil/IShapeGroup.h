/*
 * Splits a scene group into small abstract roles, so that a handle can depend on just the one it
 * needs: resizing and rotating, closing, or selection. IShapeGroup joins the roles into one
 * interface, and ISceneItem leads from an item back to its group.
 */
#pragma once

// What the handles, tools and the screen-painting service see of a scene group of one stored shape.

#include <Korvel/Conf/FrameInfo.h>
#include <Korvel/PhotoCore/ShapeInfoBase.h>
#include <Korvel/PhotoUtil/ISerializer.h>

#include <QPoint>
#include <QPointF>
#include <QSizeF>

class QGraphicsItem;
class QGraphicsItemGroup;
class QGraphicsScene;
class QGraphicsView;

namespace Korvel::VovudEro
{
class IMetrics;
class IShapeGroup;

// What a resize-rotate handle does, as bits: resizing, rotating or both.
enum class ResizerRotaterType
{
    // The values are bits, and ResizerRotater must stay the OR of the other two: 1 | 2 = 3.
    Resizer = 1,
    Rotater = 2,
    ResizerRotater = 3,
};

inline bool Resizes(ResizerRotaterType type)
{
    // ResizerRotater gives 3 & 1 = 1, so true; Rotater gives 2 & 1 = 0, so false.
    return (static_cast<int>(type) & static_cast<int>(ResizerRotaterType::Resizer)) != 0;
}

inline bool Rotates(ResizerRotaterType type)
{
    return (static_cast<int>(type) & static_cast<int>(ResizerRotaterType::Rotater)) != 0;
}

class ISceneItem
{
public:
    virtual IShapeGroup* GetGroupItem() = 0;
    virtual ~ISceneItem() = default;
};

// Inherited virtually by the roles below, so a group that is both resizable and closable has a
// single IItemGroup part. Going from this base down to a role therefore takes a dynamic_cast;
// static_cast does not compile.
class IItemGroup
{
public:
    virtual ~IItemGroup() = default;
    virtual QGraphicsItemGroup* GetItemGroup() = 0;
    // The item the handles are placed against.
    virtual const QGraphicsItem* GetItemGroupLeader() const = 0;
    virtual QGraphicsItem* GetItemGroupLeader() = 0;
};

class IResizeRotatable : public virtual IItemGroup
{
public:
    virtual IMetrics& GetMetrics() = 0;
    virtual QPointF GetRotationPoint(ResizerRotaterType type, QPointF relative) = 0;
    virtual double GetCurrentRotation() = 0;
    virtual QGraphicsScene& GetScene() = 0;
    virtual QGraphicsView* GetBestViewForScenePoint(const QPointF& point) = 0;
    virtual QPoint MapSceneToGlobal(const QPointF& point) = 0;
    virtual void Rotate(double angle) = 0;
    // The first argument's type picks the overload: a plain number is a factor, a QSizeF is a
    // size.
    virtual void Resize(double factor, QPointF anchor) = 0;
    virtual void Resize(QSizeF size, QPointF anchor) = 0;
    // Stores the group's shape as one undo step.
    virtual void Apply() = 0;
    virtual QPointF GetDirectionToOriginalSize() = 0;
    virtual QPointF GetDirectionToOriginalAspect() = 0;
};

class IClosable : public virtual IItemGroup
{
public:
    ~IClosable() override = default;
    virtual void Close() = 0;
};

class ISelectable : public virtual PhotoUtil::ISerializableBase
{
public:
    ~ISelectable() override = default;
    virtual bool IsSelected() = 0;
};

class IShapeGroup : public virtual ISceneItem,
                    public virtual IResizeRotatable,
                    public virtual IClosable,
                    public virtual ISelectable
{
public:
    virtual void Setup(const PhotoCore::ShapeInfoBase& settings) = 0;
    virtual const PhotoCore::ShapeInfoBase& GetSettings() const = 0;
    // A non-const group selects this overload, whose reference can be written through; a const
    // group gets the read-only one.
    virtual PhotoCore::ShapeInfoBase& GetSettings() = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool IsEnabled() = 0;
    virtual void SetActive(bool active) = 0;
    virtual bool IsActive() = 0;
    virtual void SetOpacity(int opacity) = 0;
    // Takes whole numbers, unlike Rotate: passing 12.7 arrives as 12.
    virtual void SetRotation(int angle) = 0;
    virtual void SetViewScale(double scale) = 0;
    virtual void SetStackOrder(double z) = 0;
    virtual void ResetPosition(const Conf::FrameInfo& frame) = 0;
    virtual void ChangeZValueWithShapeInfo(const PhotoCore::ShapeInfoBase& other) = 0;
    virtual void UpdateLocale() = 0;
    // Fractions are lost here too, so a caller that sends many small moves has to carry the
    // remainder itself.
    virtual void Move(int dx, int dy) = 0;
};
}
