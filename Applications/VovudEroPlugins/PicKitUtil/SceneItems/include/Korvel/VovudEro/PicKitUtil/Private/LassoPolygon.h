#pragma once

// One closed outline of a magnetic-lasso selection while it is drawn and edited: its integer
// points in order, shown as a marching-ants path, with a point handle on its anchors. Moving an
// anchor re-spaces the points between it and its neighbouring anchors. Converts itself to and
// from the stored lasso of the photo core. Either an added or a cut-out ("minus") area.

#include <Korvel/VovudEro/PicKitUtil/Custom/PointButtonItem.h>

#include <Korvel/PhotoCore/ShapeKinds.h>

#include <QObject>
#include <QPoint>
#include <QPolygon>
#include <QSharedPointer>

#include <memory>
#include <vector>

class QGraphicsView;

namespace Korvel::VovudEro
{
class ICallBackHelper;
class PathItem;

class LassoPolygon : public QObject
{
    Q_OBJECT
public:
    using Lasso = PhotoCore::LassoInfoDetails::Lasso;

    struct Point
    {
        QPoint position;
        // The anchor's handle; null for a plain point.
        QSharedPointer<PointButtonItem> button;

        void AddButton(QGraphicsView& view, ICallBackHelper& callback);
        void DeleteButton();
        void SetState(PointButtonItem::StyleState state);
    };

    // Builds the outline from `points` with anchors at `buttonPoints` (and where the counter
    // puts them) and closes it.
    LassoPolygon(QGraphicsView& view, ICallBackHelper& callback, bool minus, const QPolygon& points,
                 const QPolygon& buttonPoints);
    // Moving transfers the points with their handles, the path and the counters; the target keeps
    // its own view, callback and signal connections.
    LassoPolygon(LassoPolygon&& other);
    LassoPolygon& operator=(LassoPolygon&& other);
    LassoPolygon(const LassoPolygon&) = delete;
    LassoPolygon& operator=(const LassoPolygon&) = delete;
    ~LassoPolygon() override;

    void SetSettings(const Lasso& lasso);
    Lasso CreateOutputSettings() const;
    // All points, or the anchors only, in order, without a repeat of the first point at the end.
    QPolygon ToPolygon(bool onlyButtons) const;
    // Replaces the outline by a corrected one, keeping the anchors; false when `points` is the
    // current outline, also in another order.
    bool Correct(const QPolygon& points, const QPolygon& buttonPoints);

    void AddPoint(const QPoint& point, bool needButton);
    void Close();
    void Clear();
    bool NeedButton(bool force);
    // Trims the tail drawn back towards the last anchor; the position of the new last point.
    QPoint RemoveExcessPoints(const QPoint& cursor);

    void MovePoint(int index, const QPointF& delta);
    void MoveButton(int index, const QPointF& delta);
    void PutPointsOnSegment(int index);
    void SetPoint(int index, const QPoint& point);
    void InsertPoint(int index, const QPoint& point);
    void DeletePoint(int index, bool notify);
    void DeletePoints(int from, int to, bool notify);
    void TransformToButton(int index);
    void UpdateButtonsPosition();
    void SelectButton(int index);
    void ResetSelectedButton();

    int GetButtonIndex(PointButtonItem* button) const;
    int GetUnderMouse() const;
    int GetNextButtonIndex(int index) const;
    int GetPreviousButtonIndex(int index) const;
    int CountButtons() const;
    int GetCount() const;
    bool isEmpty() const;
    const Point& front() const;
    const Point& back() const;
    const Point& at(int index) const;
    void SetMinus(bool minus);
    bool isMinus() const;
    // True for a clockwise outline.
    bool GetOrientation() const;
    void SetOrientation(bool clockwise);
    bool IsClosed() const;

signals:
    void changed();

private:
    enum Orientation
    {
        UNSET = 0,
        CLOCKWISE = 1,
        COUNTER_CLOCKWISE = 2,
    };

    int SearchButton(int index, bool forward) const;
    void Respace(int from, int to);
    void ResetPathItem();

    QGraphicsView& view;
    ICallBackHelper& callback;
    mutable Lasso outputSettings;
    std::vector<Point> points;
    std::shared_ptr<PathItem> pathItem;
    int pointsSinceAnchor = 6;
    int orientation = UNSET;
};
}
