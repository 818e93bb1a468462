#pragma once

#include "AreaSelector/ScreenLayout.h"
#include "AreaSelector/Strategies.h"

#include "Korvel/PropagateConstPtr.h"

#include <QFlags>

class QGraphicsItem;
class QGraphicsObject;

namespace Korvel::Rv::Service::AreaSelector
{
// Pins items to a corner of the area: above or below it, aligned with its left or right edge,
// kept on the screen. Items follow their own size changes too. The strategy owns no item; an
// item is forgotten when its guarding object dies. GUI thread only.
class AnchorPositioningStrategy : public IPositioningStrategy
{
public:
    enum PositioningFlag
    {
        Left = 0x001,
        Right = 0x002,
        Top = 0x004,
        Bottom = 0x008,
        StickToScreenEdge = 0x010,
        BringToFront = 0x020,
        SendToBack = 0x040,
        IncludeParents = 0x080,
        Nested = 0x100
    };
    Q_DECLARE_FLAGS(Positioning, PositioningFlag)

    explicit AnchorPositioningStrategy(std::shared_ptr<IScreenLayout> screens = CreateDesktopScreenLayout());
    ~AnchorPositioningStrategy() override;
    AnchorPositioningStrategy(const AnchorPositioningStrategy&) = delete;
    AnchorPositioningStrategy& operator=(const AnchorPositioningStrategy&) = delete;

    // Registers, re-registers (moving the item to the end of the order) or, with flags 0,
    // unregisters. Does not move the item.
    void ApplyPosition(QGraphicsItem* item, QObject* object, Positioning flags);
    void ApplyPosition(QGraphicsObject* object, Positioning flags);

    void UpdatePositions(const Context& context) override;

    // The top-left point for an item rectangle `rect` with the placement flags of `flags`.
    QPoint FindPlaceForRect(const QRect& rect, Positioning flags, const Context& context) const;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}

Q_DECLARE_OPERATORS_FOR_FLAGS(Korvel::Rv::Service::AreaSelector::AnchorPositioningStrategy::Positioning)
