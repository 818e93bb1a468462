#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

#include <vector>

namespace Latency
{
// The record and stop buttons of the recording panels are the only red marks (#e5484d) on the
// screen: the centres of the red patches of button size in `image` within `within` and outside
// `outside`, largest first.
std::vector<QPoint> RedButtonCentres(const QImage& image, const QRect& within, const QRect& outside);
}
