/*
 * Provides a box group whose handles act on a real rectangle, so that tests can drag them and read
 * the outcome. A handle calls Rotate or one of the Resize overloads; these change the rectangle,
 * write the new geometry into the shape's settings and, for resizes, log the request. Each size
 * change passes through SetSize, which keeps rectangle, transform origin, metrics and handle
 * places in step. The snapping directions compare the current size with the natural one.
 */
#pragma once

// A box group with real handles (close button, border resizers, rotate and corner resize
// handles) that records every resize it is asked for, keeps its size in the stored rectangle and
// knows a natural size, so that the handles' size and aspect snapping can be seen.

#include "SceneGroupSupport.h"

#include <Korvel/VovudEro/PicKitUtil/BorderResizer.h>
#include <Korvel/VovudEro/PicKitUtil/CloseItem.h>
#include <Korvel/VovudEro/PicKitUtil/GeometryUtils.h>
#include <Korvel/VovudEro/PicKitUtil/ResizeRotate.h>

#include <QGraphicsRectItem>

#include <cmath>
#include <vector>

namespace PicKitUtilTesting
{
// One request as it arrived, with the anchor in the box's coordinates from before the resize.
struct SizeResize
{
    QSizeF change;
    QPointF anchor;
};

// Lets the box set the current and the minimum size directly. Nothing is clamped, and the maximum
// stays as the base has it.
class ResizableMetrics : public DoubleMetrics
{
public:
    void Set(QSizeF size, QSizeF min)
    {
        m_size = size;
        m_minSize = min;
    }
};

class HandleBox : public BoxGroup
{
public:
    // For a 20 x 20 button this gives the position (-20, -20) and the transform origin (20, 20):
    // the button lies outside the corner and turns about the corner point itself.
    static constexpr VovudEro::Positionable::Initializer CloseAtTopLeft{0, 0, 0, 0, -1, 0, 0, -1, 1, 1, 0, 0};
    static constexpr VovudEro::Positionable::Initializer AboveTopCentre{0.5, 0, 0, 0, -0.5, 0, 0, -1, 0.5, 1, 0, 0};

    // `options` as the plug-in groups take them; the box's natural size is its size at first.
    HandleBox(QGraphicsScene& scene, PhotoCore::IPhotoCoreShape& store, const PhotoCore::ShapeInfoBase& shape,
              const Conf::FrameInfo& frame, QSizeF size, int options)
        : BoxGroup(scene, store, shape, frame, size), frame(frame), natural(size)
    {
        using namespace VovudEro;
        // The metrics are filled before any handle is created, so a handle that asks for them
        // finds the real size and minimum.
        metrics.Set(size, minimum);
        if (options & HasClose)
        {
            close = new CloseItem(this, CloseAtTopLeft, QStringLiteral("CloseItemButton"));
            AddItem(SceneItemType::CloseHandle, close);
            // Keeps the button upright: when the group is turned to 30 degrees, the button is
            // turned to -30.
            AddNonRotatible(close);
        }
        if (options & HasRotate)
        {
            rotater = new ResizeRotate(this, ResizerRotaterType::Rotater, AboveTopCentre, QString());
            AddItem(SceneItemType::RotateHandle, rotater);
        }
        if (options & HasResize)
            ResizeRotate::AddCornerResizers(this);
        if (options & HasSideResizers)
            BorderResizer::AddSideResizers(this);
        if (options & HasCornerResizers)
            BorderResizer::AddCornerResizers(this);
        setTransformOriginPoint(size.width() / 2, size.height() / 2);
        // Comes last, because only items already added are visited.
        PlaceHandles();
    }

    using GroupRotatable::RotateGroup;

    // Both sides must be non-zero, as Scale divides by them.
    void SetNaturalSize(QSizeF size) { natural = size; }
    // Changes only the limit that the metrics report; a box that is already smaller keeps its
    // size.
    void SetMinimumSize(QSizeF size)
    {
        minimum = size;
        metrics.Set(Box().rect().size(), minimum);
    }

    QGraphicsRectItem& Box() const { return *static_cast<QGraphicsRectItem*>(MainItem()); }

    void PlaceHandles()
    {
        ForeachItem([](QGraphicsItem* item) {
            if (auto* handle = dynamic_cast<VovudEro::Positionable*>(item))
                handle->SetPosition();
        });
        // Done after the placing, and skipped for a box without a close button.
        if (close)
            close->CancelRotation();
    }

    VovudEro::IMetrics& GetMetrics() override { return metrics; }

    // The same centre serves turning and resizing. A 210 x 21 box at (300, 300) gives (405,
    // 310.5).
    QPointF GetRotationPoint(VovudEro::ResizerRotaterType, QPointF) override
    {
        return mapToScene(Box().rect().center());
    }

    void Rotate(double delta) override
    {
        // Brings the sum back to -180..180: 170 + 15 = 185 becomes -175. The loop is needed for
        // negative sums, because fmod keeps the sign: without it -190 would stay -190 instead of
        // becoming 170. The small tolerance leaves a rounded 180 or -180 alone.
        double angle = rotation() + delta;
        if (angle <= -180.00001 || angle >= 180.00001)
        {
            while (angle < -180)
                angle += 360;
            angle = std::fmod(angle + 180, 360) - 180;
        }
        GetSettings().GetPosition().SetAngle(angle);
        RotateGroup(angle);
    }

    // Keeps the anchor (the resized rectangle's centre in the box's coordinates) as the centre.
    void Resize(QSizeF change, QPointF anchor) override
    {
        // Requests without any change are logged too, so a test that counts steps has to filter
        // them. The minimum is not applied here. On an unturned 100 x 60 box, a change of (-10, 0)
        // with anchor (55, 30) puts the corner at x = 10, so the right edge stays at 100.
        sizeResizes.push_back({change, anchor});
        const QSizeF size = Box().rect().size() + change;
        setPos(mapToScene(anchor - QPointF(size.width() / 2, size.height() / 2)));
        SetSize(size);
        StoreGeometry();
    }

    // Grows the diagonal by `change` about the box's centre.
    void Resize(double change, QPointF) override
    {
        diagonalResizes.push_back(change);
        const QSizeF size = Box().rect().size();
        const double diagonal = std::hypot(size.width(), size.height());
        // The centre is taken before SetSize, which grows the box from its top-left corner.
        // Growing 30 x 40 by 5 gives the factor 55 / 50 and 33 x 44; the centre would drift by
        // (1.5, 2), and the setPos afterwards takes that back.
        const QPointF centre = mapToScene(Box().rect().center());
        const QSizeF grown = size * ((diagonal + change) / diagonal);
        SetSize(grown);
        setPos(pos() + centre - mapToScene(Box().rect().center()));
        StoreGeometry();
    }

    // The growth still missing to the natural size, or null when the aspect is off. At 90 % of 200
    // x 100 it is (20, 10).
    QPointF GetDirectionToOriginalSize() override
    {
        const auto [sx, sy] = Scale();
        if (std::abs(sx - sy) > 0.00001)
            return {};
        return {(1 - sx) * natural.width(), (1 - sy) * natural.height()};
    }

    // Complements the method above with the same threshold, so at most one of them gives a
    // direction. At 170 x 100 with a natural 200 x 100 the scales are 0.85 and 1, which gives (30,
    // -15): wider and lower.
    QPointF GetDirectionToOriginalAspect() override
    {
        const auto [sx, sy] = Scale();
        if (std::abs(sx - sy) <= 0.00001)
            return {};
        return {(sy - sx) * natural.width(), (sx - sy) * natural.height()};
    }

    std::vector<SizeResize> sizeResizes;
    std::vector<double> diagonalResizes;
    VovudEro::CloseItem* close = nullptr;
    VovudEro::ResizeRotate* rotater = nullptr;

private:
    std::pair<double, double> Scale() const
    {
        const QSizeF size = Box().rect().size();
        return {size.width() / natural.width(), size.height() / natural.height()};
    }

    // Neither moves the box nor stores anything; callers do both. The handles are placed last,
    // when the new rectangle is set.
    void SetSize(QSizeF size)
    {
        Box().setRect(QRectF(QPointF(0, 0), size));
        setTransformOriginPoint(size.width() / 2, size.height() / 2);
        metrics.Set(size, minimum);
        PlaceHandles();
    }

    // The size and place into the stored rectangle (fractions of the picture).
    void StoreGeometry()
    {
        const QSizeF size = Box().rect().size();
        // The cast throws std::bad_cast if the group was built on a shape that is not a rectangle.
        // In a 1000 x 800 picture, a 200 x 100 box is stored as 0.2 and 0.125.
        auto& box = dynamic_cast<PhotoCore::RectangleInfo&>(GetSettings());
        box.Settings().width = size.width() / frame.width;
        box.Settings().height = size.height() / frame.height;
        GetSettings().GetPosition().SetX(scenePos().x() / frame.width);
        GetSettings().GetPosition().SetY(scenePos().y() / frame.height);
    }

    Conf::FrameInfo frame;
    QSizeF natural;
    // The default limit: a 10 wide box dragged 20 units narrower stops after 8, at this width.
    QSizeF minimum{2, 2};
    ResizableMetrics metrics;
};
}
