#pragma once

#include <QSizeF>

namespace Korvel::VovudEro
{
// Size information of a scene group: current, minimum and maximum size and their diagonals.
class IMetrics
{
public:
    virtual QSizeF size() const = 0;
    virtual QSizeF minSize() const = 0;
    virtual QSizeF maxSize() const = 0;
    virtual double diagonal() const = 0;
    virtual double minDiagonal() const = 0;
    virtual double maxDiagonal() const = 0;
    virtual ~IMetrics() = default;
};

// The stored sizes of a group's metrics; derived metrics (inheriting virtually) fill them and
// compute the two remaining diagonals.
class MetricsBase : public virtual IMetrics
{
public:
    MetricsBase();

    QSizeF size() const override;
    QSizeF minSize() const override;
    QSizeF maxSize() const override;
    // The largest finite double, whatever the stored sizes are.
    double maxDiagonal() const override;

    static double calcutateDiagonal(const QSizeF& size);

protected:
    QSizeF m_size;
    QSizeF m_minSize;
    QSizeF m_maxSize;
};
}
