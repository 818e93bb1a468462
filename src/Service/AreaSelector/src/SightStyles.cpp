/*
 * Gives two style objects built-in default colours, then names and polishes each, in that order,
 * because a style sheet rule that selects by id matches only a widget that already bears the name.
 */
#include "AreaSelector/SightStyles.h"

namespace Korvel::Rv::Service::AreaSelector
{
MagnifierSightStyle::MagnifierSightStyle()
    : guidesBorderColor(QStringLiteral("#fbb84b"))
    , magnifierColor(180, 180, 180, 120)
    , magnifierBorderColor(50, 57, 73, 255)
{
    setObjectName(QStringLiteral("magnifierSightStyle"));
    ensurePolished();
}

PickerSightStyle::PickerSightStyle()
    : guidesFirstColor(Qt::red)
    , guidesSecondColor(Qt::gray)
    , firstCircleBrushColor(Qt::darkYellow)
    , firstCirclePenColor(Qt::black)
    , secondCircleBrushColor(Qt::transparent)
    , secondCirclePenColor(Qt::darkMagenta)
{
    setObjectName(QStringLiteral("pickerSightStyle"));
    ensurePolished();
}
}
