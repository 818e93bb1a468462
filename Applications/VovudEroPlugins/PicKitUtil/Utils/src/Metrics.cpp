/*
 * Supplies default metrics: a current and minimum size of 1 x 1 and practically no upper limit.
 */
#include <Korvel/VovudEro/PicKitUtil/Metrics.h>

#include <cmath>
#include <limits>

namespace Korvel::VovudEro
{
MetricsBase::MetricsBase()
    : m_size(1, 1)
    , m_minSize(1, 1)
    , m_maxSize(std::numeric_limits<double>::max(), std::numeric_limits<double>::max())
{
}

QSizeF MetricsBase::size() const
{
    return m_size;
}

QSizeF MetricsBase::minSize() const
{
    return m_minSize;
}

QSizeF MetricsBase::maxSize() const
{
    return m_maxSize;
}

double MetricsBase::maxDiagonal() const
{
    // Returned directly, because calcutateDiagonal() would overflow to infinity when squaring the
    // default maxSize().
    return std::numeric_limits<double>::max();
}

double MetricsBase::calcutateDiagonal(const QSizeF& size)
{
    return std::sqrt(size.width() * size.width() + size.height() * size.height());
}
}
