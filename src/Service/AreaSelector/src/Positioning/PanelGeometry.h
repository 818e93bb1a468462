#pragma once

// Geometry shared by the panel strategies: floating-point rectangles where right = x + width.

#include "AreaSelector/ScreenLayout.h"

#include <QGraphicsItem>
#include <QRectF>

#include <vector>

namespace Korvel::Rv::Service::AreaSelector::PanelGeometry
{
enum class ScreenType
{
    Full = 0,
    Available = 1
};

// The item's bounding rectangle in the scene, made integral.
QRectF GetEffectiveGeometry(const QGraphicsItem& item);
// The area with the frame around it: four units out on every side.
QRectF GetOuterRect(const QRect& area);
bool Fits(const QRectF& screen, const QRectF& candidate);
// The screen holding `point`, full or available; all zero when none.
QRectF GetScreenRectForPoint(const IScreenLayout& layout, const QPointF& point, ScreenType type);
// The integer rectangle of the primary screen, full or available; null when there is none.
QRect GetPrimaryScreenRect(const IScreenLayout& layout, ScreenType type);
}
