#pragma once

#include <QRect>
#include <QSize>

namespace Korvel::Player::Details
{
// The largest rectangle of the picture's aspect ratio centred in the view; empty for an empty
// picture or view.
QRect FitRect(const QSize& picture, const QSize& view);
}
