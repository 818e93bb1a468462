/*
 * Keeps a lasso outline as a list of points, some of them anchors with a draggable handle, and
 * mirrors it in a path item in the view's scene. Points and path share their indices, so a change
 * to one has to be made to the other. An outline is built with Clear, AddPoint and a final Close,
 * which drops a repeated end point, sets the path's direction and emits changed. Moving an anchor
 * spreads the plain points between it and its neighbours evenly again.
 */
#include <Korvel/VovudEro/PicKitUtil/Private/LassoPolygon.h>

#include <Korvel/VovudEro/PicKitUtil/Custom/PathItem.h>
#include <Korvel/VovudEro/PicKitUtil/Private/LassoHelper.h>

#include <QGraphicsScene>
#include <QGraphicsView>

#include <algorithm>
#include <set>

namespace Korvel::VovudEro
{
namespace
{
// Anchors come by themselves after this many plain points.
const int ANCHOR_SPACING = 6;

using PointSet = std::set<QPoint, Helper::PointComparer>;

std::int64_t SquaredDistance(const QPoint& a, const QPoint& b)
{
    const std::int64_t dx = std::int64_t(a.x()) - b.x();
    const std::int64_t dy = std::int64_t(a.y()) - b.y();
    return dx * dx + dy * dy;
}
}

void LassoPolygon::Point::AddButton(QGraphicsView& view, ICallBackHelper& callback)
{
    if (button)
        return;
    button = QSharedPointer<PointButtonItem>(new PointButtonItem(&callback));
    // Into the scene first: FixPositionBtn reads the zoom through it.
    if (view.scene())
        view.scene()->addItem(button.data());
    Helper::FixPositionBtn(QPointF(position), button.data());
}

void LassoPolygon::Point::DeleteButton()
{
    if (!button)
        return;
    // addItem made the scene an owner; removing the item hands it back, so the shared pointer
    // alone deletes it.
    if (QGraphicsScene* scene = button->scene())
        scene->removeItem(button.data());
    button.reset();
}

void LassoPolygon::Point::SetState(PointButtonItem::StyleState state)
{
    if (button)
        button->SetStyleState(state);
}

LassoPolygon::LassoPolygon(QGraphicsView& view, ICallBackHelper& callback, bool minus, const QPolygon& points,
                           const QPolygon& buttonPoints)
    : view(view), callback(callback)
{
    outputSettings.isMinus = minus;
    ResetPathItem();
    const PointSet anchors(buttonPoints.begin(), buttonPoints.end());
    for (const QPoint& point : points)
        AddPoint(point, anchors.count(point) != 0);
    Close();
}

// QObject has no move, so parent and signal connections stay behind. The source is left without
// points or path item, fit only to be destroyed or assigned to.
LassoPolygon::LassoPolygon(LassoPolygon&& other)
    : QObject(),
      view(other.view),
      callback(other.callback),
      outputSettings(other.outputSettings),
      points(std::move(other.points)),
      pathItem(std::move(other.pathItem)),
      pointsSinceAnchor(other.pointsSinceAnchor),
      orientation(other.orientation)
{
}

// view and callback are references and stay as they were; handles taken over still report to the
// callback they were created with.
LassoPolygon& LassoPolygon::operator=(LassoPolygon&& other)
{
    if (this == &other)
        return *this;
    outputSettings = other.outputSettings;
    for (Point& point : points)
        point.DeleteButton();
    points = std::move(other.points);
    pathItem = std::move(other.pathItem);
    pointsSinceAnchor = other.pointsSinceAnchor;
    orientation = other.orientation;
    return *this;
}

LassoPolygon::~LassoPolygon()
{
    for (Point& point : points)
        point.DeleteButton();
    pathItem.reset();
}

void LassoPolygon::SetSettings(const Lasso& lasso)
{
    if (lasso == outputSettings)
        return;
    // Before Clear, which builds the new path item from the minus flag.
    outputSettings = lasso;
    Clear();
    for (const PhotoCore::LassoInfoDetails::Point& point : lasso.points)
        AddPoint(QPoint(point.x, point.y), point.isButton);
    Close();
}

LassoPolygon::Lasso LassoPolygon::CreateOutputSettings() const
{
    outputSettings.points.clear();
    outputSettings.points.reserve(points.size());
    for (const Point& point : points)
        outputSettings.points.emplace_back(point.position.x(), point.position.y(), !point.button.isNull());
    return outputSettings;
}

// The polygon is closed implicitly, so an end point that repeats the first is left out.
QPolygon LassoPolygon::ToPolygon(bool onlyButtons) const
{
    QPolygon polygon;
    for (const Point& point : points)
    {
        if (!onlyButtons || point.button)
            polygon.append(point.position);
    }
    if (!polygon.isEmpty() && polygon.last() == polygon.first())
        polygon.removeLast();
    return polygon;
}

bool LassoPolygon::Correct(const QPolygon& corrected, const QPolygon& buttonPoints)
{
    const QPolygon current = ToPolygon(false);
    if (corrected == current)
        return false;
    if (corrected.size() == current.size())
    {
        // The same points in another order, as after a change of starting point or direction, do
        // not count as a correction.
        QPolygon a = corrected;
        QPolygon b = current;
        std::sort(a.begin(), a.end(), Helper::PointComparer());
        std::sort(b.begin(), b.end(), Helper::PointComparer());
        if (a == b)
            return false;
    }
    // Anchors are collected by position before Clear deletes the handles that mark them.
    PointSet anchors(buttonPoints.begin(), buttonPoints.end());
    for (const Point& point : points)
    {
        if (point.button)
            anchors.insert(point.position);
    }
    // Makes Close work out the direction anew; Clear leaves it alone.
    orientation = UNSET;
    Clear();
    for (const QPoint& point : corrected)
        AddPoint(point, anchors.count(point) != 0);
    Close();
    return true;
}

// A point equal to the last one is dropped, even if an anchor was asked for.
void LassoPolygon::AddPoint(const QPoint& point, bool needButton)
{
    if (!points.empty() && points.back().position == point)
        return;
    points.push_back(Point{point, {}});
    pathItem->AddPoint(point);
    if (NeedButton(needButton))
        points.back().AddButton(view, callback);
    if (points.size() == 1)
        points.front().SetState(PointButtonItem::CUSTOM);
}

// Counts as it answers, so it may be called only once per added point. After an anchor six plain
// points pass and the seventh becomes an anchor; Clear leaves the count at 6, so the first point
// gets one at once.
bool LassoPolygon::NeedButton(bool force)
{
    if (force || pointsSinceAnchor == ANCHOR_SPACING)
    {
        pointsSinceAnchor = 0;
        return true;
    }
    ++pointsSinceAnchor;
    return false;
}

void LassoPolygon::Close()
{
    // Later edits keep the direction first found here or given by SetOrientation, until Correct
    // unsets it.
    if (orientation == UNSET && points.size() >= 2)
        orientation = Helper::GetPolygonOrientation(ToPolygon(false)) ? CLOCKWISE : COUNTER_CLOCKWISE;
    if (pathItem->IsEmpty())
        return;
    if (points.front().position == points.back().position)
    {
        points.back().DeleteButton();
        pathItem->DeletePoint(GetCount() - 1);
        points.pop_back();
    }
    pathItem->Close();
    pointsSinceAnchor = 0;
    // Uses the present shape, not the stored orientation: backward for a clockwise minus outline
    // or a counter-clockwise one without minus.
    pathItem->SetBackwardDirection(outputSettings.isMinus == Helper::GetPolygonOrientation(ToPolygon(false)));
    emit changed();
    for (Point& point : points)
        point.SetState(PointButtonItem::NORMAL);
}

void LassoPolygon::Clear()
{
    for (Point& point : points)
        point.DeleteButton();
    points.clear();
    ResetPathItem();
    pointsSinceAnchor = ANCHOR_SPACING;
}

// Takes back the plain tail when the cursor returns towards the last anchor, and gives the new
// last point. With the anchor at (0, 0), points at x 10, 20 and 30 and the cursor at 25, the point
// at 30 goes and 20 remains. Without an anchor nothing is removed.
QPoint LassoPolygon::RemoveExcessPoints(const QPoint& cursor)
{
    int anchor = GetCount() - 1;
    while (anchor >= 0 && !points[anchor].button)
        --anchor;
    if (anchor < 0)
        return points.empty() ? QPoint() : points.back().position;
    const QPoint anchorPosition = points[anchor].position;
    const std::int64_t limit = SquaredDistance(cursor, anchorPosition);
    int keep = anchor;
    for (int i = GetCount() - 1; i > anchor; --i)
    {
        if (SquaredDistance(points[i].position, anchorPosition) < limit)
        {
            keep = i;
            break;
        }
    }
    if (keep + 1 < GetCount())
    {
        DeletePoints(keep + 1, GetCount(), false);
        pointsSinceAnchor = 0;
    }
    return points.back().position;
}

void LassoPolygon::MovePoint(int index, const QPointF& delta)
{
    MoveButton(index, delta);
    PutPointsOnSegment(index);
    view.viewport()->update();
}

void LassoPolygon::MoveButton(int index, const QPointF& delta)
{
    Point& point = points[index];
    QPoint moved = point.position + QPoint(qRound(delta.x()), qRound(delta.y()));
    Helper::CheckBounds(moved, view.sceneRect().toRect());
    point.position = moved;
    if (point.button)
        Helper::FixPositionBtn(QPointF(moved), point.button.data());
    pathItem->SetPoint(index, QPointF(moved));
}

void LassoPolygon::PutPointsOnSegment(int index)
{
    const int next = SearchButton(index, true);
    const int previous = SearchButton(index, false);
    Respace(index, next);
    Respace(previous, index);
}

void LassoPolygon::SetPoint(int index, const QPoint& point)
{
    points[index].position = point;
    pathItem->SetPoint(index, QPointF(point));
    if (points[index].button)
        Helper::FixPositionBtn(QPointF(point), points[index].button.data());
}

// The index must name an existing point, since the new one goes before it; a point already there
// at the same position only becomes an anchor.
void LassoPolygon::InsertPoint(int index, const QPoint& point)
{
    if (points[index].position == point)
    {
        TransformToButton(index);
        return;
    }
    points.insert(points.begin() + index, Point{point, {}});
    pathItem->InsertPoint(index, point);
    points[index].AddButton(view, callback);
}

void LassoPolygon::DeletePoint(int index, bool notify)
{
    DeletePoints(index, index + 1, notify);
}

// Covers from up to but not including to. With notify set, changed is emitted even if the deletion
// was refused.
void LassoPolygon::DeletePoints(int from, int to, bool notify)
{
    // The only anchor is what the outline starts at: deleting it from the front would leave an
    // outline without a place to grab.
    const bool refused = from == 0 && !points.empty() && CountButtons() == 1;
    if (!refused)
    {
        for (int i = from; i < to; ++i)
            points[i].DeleteButton();
        pathItem->DeletePoints(from, to);
        points.erase(points.begin() + from, points.begin() + to);
        // Deleting the first of anchor A, b, c, anchor D, e leaves b, c, D, e, which is turned
        // into D, e, b, c. If no anchor remains, the path stays open.
        if (from == 0)
        {
            pathItem->Open();
            const auto firstAnchor =
                std::find_if(points.begin(), points.end(), [](const Point& point) { return !point.button.isNull(); });
            if (firstAnchor != points.end())
            {
                // Start the outline at its first anchor again: the plain points before it go to
                // the end.
                const int k = int(firstAnchor - points.begin());
                std::vector<QPoint> moved;
                for (int i = 0; i < k; ++i)
                    moved.push_back(points[i].position);
                points.erase(points.begin(), points.begin() + k);
                pathItem->DeletePoints(0, k);
                for (const QPoint& position : moved)
                    AddPoint(position, false);
                pathItem->Close();
            }
        }
    }
    if (notify)
        emit changed();
}

void LassoPolygon::TransformToButton(int index)
{
    points[index].AddButton(view, callback);
}

// Handle scale and place depend on the zoom, so this is needed after the view's zoom changes; the
// points stay as they are.
void LassoPolygon::UpdateButtonsPosition()
{
    for (Point& point : points)
    {
        if (point.button)
            Helper::FixPositionBtn(QPointF(point.position), point.button.data());
    }
}

void LassoPolygon::SelectButton(int index)
{
    points[index].SetState(PointButtonItem::SELECTED);
}

void LassoPolygon::ResetSelectedButton()
{
    for (Point& point : points)
        point.SetState(PointButtonItem::NORMAL);
}

int LassoPolygon::GetButtonIndex(PointButtonItem* button) const
{
    for (int i = 0; i < GetCount(); ++i)
    {
        if (points[i].button && points[i].button.data() == button)
            return i;
    }
    return -1;
}

int LassoPolygon::GetUnderMouse() const
{
    for (int i = 0; i < GetCount(); ++i)
    {
        if (points[i].button && points[i].button->IsUnderMouse())
            return i;
    }
    return -1;
}

int LassoPolygon::GetNextButtonIndex(int index) const
{
    return SearchButton(index, true);
}

int LassoPolygon::GetPreviousButtonIndex(int index) const
{
    return SearchButton(index, false);
}

int LassoPolygon::CountButtons() const
{
    return int(std::count_if(points.begin(), points.end(), [](const Point& point) { return !point.button.isNull(); }));
}

int LassoPolygon::GetCount() const
{
    return int(points.size());
}

bool LassoPolygon::isEmpty() const
{
    return points.empty();
}

const LassoPolygon::Point& LassoPolygon::front() const
{
    return points.front();
}

const LassoPolygon::Point& LassoPolygon::back() const
{
    return points.back();
}

const LassoPolygon::Point& LassoPolygon::at(int index) const
{
    return points.at(std::size_t(index));
}

// Only the flag changes; the path item's direction follows at the next Close.
void LassoPolygon::SetMinus(bool minus)
{
    outputSettings.isMinus = minus;
}

bool LassoPolygon::isMinus() const
{
    return outputSettings.isMinus;
}

bool LassoPolygon::GetOrientation() const
{
    return orientation == CLOCKWISE;
}

void LassoPolygon::SetOrientation(bool clockwise)
{
    orientation = clockwise ? CLOCKWISE : COUNTER_CLOCKWISE;
}

bool LassoPolygon::IsClosed() const
{
    return pathItem->IsClosed();
}

// Looks at no more than a third of the points, so with three or more points the forward and
// backward searches from one index cannot meet. Of 12 points it tries 4 and then settles for the
// fourth, even if that is a plain point.
int LassoPolygon::SearchButton(int index, bool forward) const
{
    const int count = GetCount();
    if (count < 3)
        return index;
    const int steps = std::max(1, count / 3);
    int reached = index;
    for (int step = 0; step < steps; ++step)
    {
        reached = forward ? (reached + 1) % count : (reached + count - 1) % count;
        if (points[reached].button)
            break;
    }
    return reached;
}

// Spreads the points strictly between the two, wrapping past the end, evenly on a straight line:
// three points between x 0 and 40 land on 10, 20 and 30. The stored points are rounded while the
// path gets the exact places.
void LassoPolygon::Respace(int from, int to)
{
    const int count = GetCount();
    std::vector<int> between;
    for (int i = (from + 1) % count; i != to; i = (i + 1) % count)
        between.push_back(i);
    if (between.empty())
        return;
    const QPointF start(points[from].position);
    const QPointF step = (QPointF(points[to].position) - start) / double(between.size() + 1);
    for (std::size_t i = 0; i < between.size(); ++i)
    {
        const QPointF placed = start + step * double(i + 1);
        points[between[i]].position = QPoint(qRound(placed.x()), qRound(placed.y()));
        pathItem->SetPoint(between[i], placed);
    }
}

void LassoPolygon::ResetPathItem()
{
    if (pathItem && pathItem->scene())
        pathItem->scene()->removeItem(pathItem.get());
    pathItem = std::make_shared<PathItem>(view, outputSettings.isMinus, nullptr, nullptr);
    if (view.scene())
        view.scene()->addItem(pathItem.get());
}
}
