#pragma once

// The polygons of one magnetic-lasso selection, in order. Their changes and the set's own
// additions and removals are announced as one `applyChanges`, which can be held back while
// several edits are made (locked) or switched off (disabled: such changes are forgotten).

#include <Korvel/VovudEro/PicKitUtil/Private/LassoPolygon.h>

#include <QObject>
#include <QPolygon>
#include <QSharedPointer>

#include <functional>
#include <utility>
#include <vector>

class QGraphicsView;

namespace Korvel::VovudEro
{
class ICallBackHelper;

class LassoPolygonsHelper : public QObject
{
    Q_OBJECT
public:
    using PolygonPtr = QSharedPointer<LassoPolygon>;
    using PolygonList = std::vector<PolygonPtr>;

    LassoPolygonsHelper();
    ~LassoPolygonsHelper() override;

    const PolygonList& Polygons() const;
    LassoPolygon& operator[](int index);
    PolygonList::iterator FindIf(std::function<bool(const LassoPolygon&)> predicate);
    PolygonList::const_iterator FindIf(std::function<bool(const LassoPolygon&)> predicate) const;
    void ForEach(std::function<void(LassoPolygon&)> action);

    void Add(QGraphicsView& view, ICallBackHelper& callback, bool minus, const QPolygon& points,
             const QPolygon& buttonPoints);
    void Insert(int index, QGraphicsView& view, ICallBackHelper& callback, bool minus, const QPolygon& points,
                const QPolygon& buttonPoints);
    // With `clear` the polygon's path and handles leave the scene first.
    void Remove(int index, bool clear);
    void Clear(bool clearPolygons);

    // The polygon and index of the first point at exactly `point`; the last point of the last
    // polygon when there is none; (null, -1) without polygons.
    std::pair<PolygonPtr, int> FindCurrentPoint(const QPoint& point) const;

    void LockNotifications(bool lock);
    void Notify();
    void EnableNotifications(bool enable);

signals:
    void applyChanges();

public slots:
    void OnChanged();

private:
    void Store(PolygonList::iterator where, PolygonPtr polygon);
    void NoteChange();

    PolygonList polygons;
    bool pending = false;
    bool locked = false;
    bool enabled = true;
};
}
