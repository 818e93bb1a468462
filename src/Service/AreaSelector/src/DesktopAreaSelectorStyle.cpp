#include "AreaSelector/DesktopAreaSelectorStyle.h"

namespace Korvel::Rv::Service::AreaSelector
{
DesktopAreaSelectorStyle::DesktopAreaSelectorStyle()
    : QWidget(nullptr)
    , defaultBorderColor(QStringLiteral("#fbb84b"))
    , firstBlinkingColor(Qt::red)
    , secondBlinkingColor(Qt::lightGray)
    , markerSize(9, 9)
    , markerBorderColor(QStringLiteral("#fbb84b"))
    , markerBrushColor(Qt::white)
    , centerDragImageSize(50, 50)
{
    // 90 stays one below the canvas's click-through threshold.
    backgroundColor.setRgb(0, 0, 0, 90);
    areaShadowColor.setRgb(0, 0, 0, 75);
    setObjectName(QStringLiteral("desktopAreaSelectorStyle"));
    ensurePolished();
}

DesktopAreaSelectorStyle::~DesktopAreaSelectorStyle() = default;
}
