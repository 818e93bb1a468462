#pragma once

#include <QImage>
#include <QRect>

namespace Korvel::Rv::Service::DesktopCanvas
{
// A still of a global rectangle as the desktop shows it without this program's windows (where
// the server can compose windows; else as the screen shows it). Null when nothing could be read.
QImage DesktopBeneath(const QRect& globalRect);
}
