/*
 * Scales a picture's size into a view and centres it: 1920x1080 in 800x600 gives 800x450 at (0,
 * 75).
 */
#include "FitRect.h"

namespace Korvel::Player::Details
{
QRect FitRect(const QSize& picture, const QSize& view)
{
    if (picture.isEmpty() || view.isEmpty())
        return QRect();
    const QSize fitted = picture.scaled(view, Qt::KeepAspectRatio);
    return QRect(QPoint((view.width() - fitted.width()) / 2, (view.height() - fitted.height()) / 2), fitted);
}
}
