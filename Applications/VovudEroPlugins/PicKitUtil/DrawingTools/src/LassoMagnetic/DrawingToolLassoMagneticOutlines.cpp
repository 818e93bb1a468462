/*
 * Keeps the lasso's set of outlines in step with the cursor, the current picture and the selection
 * stored in the drawer. Magnetize() adds points that LassoMagnet picks from workFrame; after a
 * drag, CheckIntersection() splits the current outline at its own crossings and lets LassoMerge
 * rebuild the whole set. OnApply() writes the result to the drawer, and
 * HandleChangeShapeItemInternal() rebuilds the set from what the drawer holds. The selected
 * outline and point live in impl and have to be set again whenever the set is rebuilt.
 * InitFrames() must have run before: without workFrame the magnet follows the cursor and nothing
 * is merged.
 */
#include <Korvel/VovudEro/PicKitUtil/LassoMagnetic/DrawingToolLassoMagnetic.h>

// The magnetic lasso's outlines: correcting their points, the work frames and the magnet that
// places new points, sectioning and merging the outlines, and storing and restoring them.

#include "DrawingToolLassoMagneticParts.h"

#include <Korvel/VovudEro/PicKitUtil/Custom/PointButtonItem.h>
#include <Korvel/VovudEro/PicKitUtil/LassoMagnetic/LassoMagnet.h>
#include <Korvel/VovudEro/PicKitUtil/LassoMagnetic/LassoMerge.h>
#include <Korvel/VovudEro/PicKitUtil/LassoMagnetic/LassoSectioning.h>
#include <Korvel/VovudEro/PicKitUtil/LassoMagnetic/LassoStore.h>
#include <Korvel/VovudEro/PicKitUtil/Private/LassoHelper.h>

#include <Korvel/PhotoCore/IToolsId.h>
#include <Korvel/PhotoCore/ReflectedEffectSettings.h>
#include <Korvel/PhotoCore/SettingsCore.h>
#include <Korvel/PhotoCore/ShapeKinds.h>

#include <glog/logging.h>

#include <QGraphicsView>
#include <QVector2D>

#include <cfloat>
#include <stdexcept>

namespace Korvel::VovudEro
{
using namespace MagneticLasso;

namespace
{
// Runs one effect on the frame through the drawer; the processed frame replaces it.
void ApplyEffect(const boost::intrusive_ptr<PhotoCore::IPhotoCoreDrawer>& drawer,
                 boost::intrusive_ptr<Proc::IDataVideo>& frame, const PhotoCore::IEffectSettings::Ptr& settings)
{
    PhotoCore::SettingsCore core;
    core.effects = PhotoCore::EffectsSettings(PhotoCore::IEffectSettings::ConstPtr(settings));
    PhotoCore::IPhotoCoreDrawer::IDataVideoList frames{frame};
    drawer->ApplyEffect(frames, core, PhotoCore::IPhotoCoreDrawer::APPLY_EFFECT_MODE_DEFAULT);
    // An empty result list becomes a null frame, which is why InitFrames() tests the pointer again
    // after each call.
    frame = frames.empty() ? nullptr : frames.front();
}

// Only fully transparent pixels count: a value of 1 is treated like 255.
bool HasTransparentPixel(const Proc::IDataVideo& alpha)
{
    const Conf::FrameInfo info = alpha.GetFrameInfo();
    const auto plane = alpha.GetPlane(0);
    for (std::uint32_t y = 0; y < info.height; ++y)
    {
        const std::uint8_t* row = plane.GetRow(y);
        for (std::uint32_t x = 0; x < info.width; ++x)
            if (row[x] == 0)
                return true;
    }
    return false;
}
}

// Correcting.

bool DrawingToolLassoMagnetic::CheckForCorrect(bool insert)
{
    // Finds the outline point or edge nearest to the cursor. With insert set, a hit also inserts a
    // point there and selects it; without it, only the answer is given.
    if (Polygons().empty())
        return false;
    double best = DBL_MAX;
    int target = -1, targetPoint = -1;
    bool onEdge = false;
    const QVector2D m(mousePosition);
    for (std::size_t i = 0; i < Polygons().size(); ++i)
    {
        const LassoPolygon& polygon = *Polygons()[i];
        const int count = polygon.GetCount();
        for (int j = 0; j < count; ++j)
        {
            const QVector2D point(polygon.at(j).position);
            // Edge j ends at point j, and edge 0 is the closing edge from the last point. A lone
            // point gives an edge of zero length, which is skipped below.
            const QVector2D previous(polygon.at(j == 0 ? count - 1 : j - 1).position);
            const double d = m.distanceToPoint(point);
            if (d < best)
            {
                best = d;
                target = static_cast<int>(i);
                targetPoint = j;
                onEdge = false;
            }
            const QVector2D edge = point - previous;
            const float length = edge.length();
            if (length < 1e-5f)
                continue;
            const QVector2D u = edge / length;
            const QVector2D w = m - previous;
            // How far along the edge the cursor projects, as a fraction of its length. The outer
            // tenths are left to the end points: 4 units into an edge of 50 gives 0.08, so that
            // edge is skipped.
            const float t = QVector2D::dotProduct(u, w) / length;
            if (t < 0.1f || t > 0.9f)
                continue;
            // The perpendicular distance, doubled so that an edge wins over a point only when it
            // is less than half as far away. At 4 units from an edge and 7 from its end point, 8
            // loses to 7.
            const double e = 2.0 * std::abs(u.x() * w.y() - u.y() * w.x());
            if (e < best)
            {
                best = e;
                target = static_cast<int>(i);
                targetPoint = j;
                onEdge = true;
            }
        }
    }
    // Half a magnet step turned from view pixels into scene units: 10 at scale 1, 5 at scale 2. As
    // edge distances are doubled, an edge is hit only within half of that.
    const double threshold = STEP_VIEW_PIXELS / view.transform().m11() * 0.5;
    if (best < threshold && insert && target >= 0)
    {
        LassoPolygon& polygon = *Polygons()[static_cast<std::size_t>(target)];
        QPoint inserted = polygon.at(targetPoint).position;
        if (onEdge)
            inserted = Helper::CheckBounds(mousePosition, SceneBounds());
        polygon.InsertPoint(targetPoint, inserted);
        impl->Set(targetPoint, QPointer<LassoPolygon>(&polygon));
        UpdateGreyRegion();
        return true;
    }
    return best < threshold;
}

// Selects the point that owns the button, in whichever outline it is. When no outline knows the
// button, the selection stays as it was.
bool DrawingToolLassoMagnetic::ActivatePoint(PointButtonItem* button)
{
    for (const auto& polygon : Polygons())
    {
        const int index = polygon->GetButtonIndex(button);
        if (index >= 0)
        {
            impl->Set(index, QPointer<LassoPolygon>(polygon.data()));
            return true;
        }
    }
    return false;
}

void DrawingToolLassoMagnetic::mousePressEvent(PointButtonItem* button)
{
    ActivatePoint(button);
    updateCursor();
}

void DrawingToolLassoMagnetic::mouseMoveEvent(const QPointF& delta, PointButtonItem*)
{
    if (!impl->Valid())
        return;
    // mouseReleaseEvent() looks for crossings only in this mode, so a click without movement skips
    // that work.
    mode = MODE_DRAGGING;
    impl->current->MovePoint(impl->index, delta);
    UpdateGreyRegion();
    updateCursor();
}

void DrawingToolLassoMagnetic::mouseReleaseEvent(PointButtonItem*)
{
    // The lock spans splitting and merging, so listeners do not hear of the steps in between.
    NotificationLock lock(*this);
    if (impl->current)
        emit impl->current->changed();
    if (mode == MODE_DRAGGING)
    {
        CheckIntersection();
        UpdateGreyRegion();
        updateCursor();
        mode = MODE_IDLE;
    }
}

void DrawingToolLassoMagnetic::OnDeleteCurrentPoint()
{
    if (!impl->Valid())
        return;
    NotificationLock lock(*this);
    {
        NotificationsOff off(*this, mode == MODE_PAINTING);
        impl->DeleteCorrectedPoint();
    }
    // An outline of four points is reset as a whole when one of them is deleted.
    if (impl->current && impl->current->GetCount() <= 3)
        Reset(true);
    else if (mode == MODE_PAINTING && impl->Valid())
    {
        // Drawing goes on from the point now selected. The system cursor is moved onto it together
        // with lastPoint and mousePosition, so that Magnetize() sees the cursor resting there.
        const QPoint point = impl->current->at(impl->index).position;
        const QPoint global = view.viewport()->mapToGlobal(view.mapFromScene(point));
        Util::setCursorPosition(global.x(), global.y());
        lastPoint = mousePosition = point;
        UpdateFakePoint(true);
    }
    UpdateGreyRegion();
    view.viewport()->update();
}

void DrawingToolLassoMagnetic::OnDeleteCurrentPolygon()
{
    Reset(true);
}

// Frames and the magnet.

void DrawingToolLassoMagnetic::InitFrames()
{
    // Cleared first, so that a failure below cannot leave the frames of an earlier picture in use.
    workFrame.reset();
    alphaMask.reset();
    try
    {
        const boost::intrusive_ptr<Proc::IDataVideo> source = drawer->GetVideoPure();
        alphaMask = source;
        if (alphaMask)
            ApplyEffect(drawer, alphaMask, PhotoCore::AlphaExtractorSettings::CreateBase());
        // Without a fully transparent pixel the mask has nothing to rule out. A null alphaMask
        // also lets CheckIntersection() skip the merge for a lone outline.
        if (alphaMask && !HasTransparentPixel(*alphaMask))
            alphaMask.reset();
        workFrame = source;
        // LassoMagnet compares three planes byte by byte, hence the conversion to planar GBR.
        if (workFrame)
            ApplyEffect(drawer, workFrame,
                        PhotoCore::ColorspaceConverterSettings::Create(
                            Proc::SettingsColorspaceConverter({PixFmt::PIX_FMT_GBRP}, true)));
    }
    catch (const std::exception& error)
    {
        // InitFrames() runs on every frame event, so the flag keeps a lasting failure from filling
        // the log.
        if (!framesErrorLogged)
            LOG(ERROR) << "The magnetic lasso has no picture to follow: " << error.what();
        framesErrorLogged = true;
        workFrame.reset();
        return;
    }
    if (!workFrame && !framesErrorLogged)
    {
        LOG(ERROR) << "The magnetic lasso has no picture to follow; its points follow the cursor";
        framesErrorLogged = true;
    }
}

void DrawingToolLassoMagnetic::Magnetize()
{
    LassoPolygon* polygon = impl->current.data();
    if (!polygon)
        return;
    // The cursor resting on the last point (put there after a point was deleted) leaves the
    // outline as it is: trimming would take that point too.
    if (polygon->isEmpty() || polygon->back().position != mousePosition)
        lastPoint = polygon->RemoveExcessPoints(mousePosition);
    else
        lastPoint = mousePosition;
    // Trimming may have taken the selected point away; the last point then takes over.
    if (impl->index < 0 || impl->index >= polygon->GetCount())
        impl->index = polygon->GetCount() - 1;
    const QPoint polygonLast = polygon->isEmpty() ? lastPoint : polygon->back().position;
    const LassoMagnet::Step step =
        LassoMagnet::Magnetize(lastPoint, mousePosition, Step(), workFrame, SceneBounds(), polygonLast);
    lastPoint = step.lastPoint;
    // The magnet can return the point the outline already ends with; adding it again would make an
    // edge of zero length.
    if (step.addPoint && (polygon->isEmpty() || lastPoint != polygon->back().position))
    {
        polygon->AddPoint(lastPoint, false);
        impl->index = polygon->GetCount() - 1;
    }
}

bool DrawingToolLassoMagnetic::MagnetizeToCorner(const QPoint& point)
{
    if (!workFrame)
        return false;
    const Conf::FrameInfo info = workFrame->GetFrameInfo();
    const auto corner = LassoMagnet::CornerOf(point, static_cast<int>(info.width), static_cast<int>(info.height));
    if (corner)
        lastPoint = *corner;
    return static_cast<bool>(corner);
}

// Sectioning and merging.

bool DrawingToolLassoMagnetic::CheckSelfIntersection()
{
    // Splits the current outline where it crosses itself and returns whether it did. The loops are
    // inserted from the outline's old index on, which keeps the order that merging paints in.
    if (!impl->current)
        return false;
    LassoPolygon& polygon = *impl->current;
    QPolygon outline = polygon.ToPolygon(false);
    const bool minus = polygon.isMinus();
    const bool orientation = polygon.GetOrientation();
    const auto [crossings, loops] = LassoSectioning::PolygonSection(outline, orientation);
    if (crossings.isEmpty())
    {
        // Nothing crosses, but the loop winds the other way, so orientation and minus flag are
        // flipped together, as for a reversed loop below.
        if (loops.size() == 1 && loops.front().second != orientation)
        {
            polygon.SetOrientation(!orientation);
            polygon.SetMinus(!minus);
        }
        return false;
    }
    const QPolygon anchors = polygon.ToPolygon(true) + crossings;
    int t = IndexOf(&polygon);
    polygons->Remove(t, true);
    for (const auto& [loop, winding] : loops)
    {
        // With closeFlag set, each loop keeps the outline's flag. Otherwise a loop winding like
        // the outline keeps it and a reversed one gets the opposite: for minus false, a reversed
        // loop compares false == false and becomes true.
        const bool loopMinus = closeFlag ? minus : ((winding == orientation) == minus);
        polygons->Insert(t, view, *this, loopMinus, loop, anchors);
        ++t;
    }
    return true;
}

void DrawingToolLassoMagnetic::CheckIntersection()
{
    if (Polygons().empty())
        return;
    // The outlines may be replaced below, so the selection is remembered by its position and
    // looked up again when the guard is destroyed, on each return from here on.
    const QPoint remembered = impl->Valid() ? impl->current->at(impl->index).position : QPoint();
    struct RefindCurrent
    {
        DrawingToolLassoMagnetic& tool;
        QPoint point;
        ~RefindCurrent()
        {
            const auto [polygon, index] = tool.polygons->FindCurrentPoint(point);
            // Set() selects the last point, so the index that was found has to be written after
            // it.
            tool.impl->Set(QPointer<LassoPolygon>(polygon.data()));
            tool.impl->index = polygon ? index : -1;
        }
    } refind{*this, remembered};

    // Read before CheckSelfIntersection(), which can flip the first outline or put loops in its
    // place; the comparison below and the merge need the earlier values.
    const bool firstMinus = Polygons().front()->isMinus();
    const bool firstOrientation = Polygons().front()->GetOrientation();
    CheckSelfIntersection();
    if (Polygons().empty())
    {
        polygons->Clear(true);
        return;
    }
    if (Polygons().size() == 1)
    {
        const LassoPolygon& only = *Polygons().front();
        if (only.GetOrientation() != firstOrientation || Helper::GetPolygonArea2(only.ToPolygon(false)) == 0)
            polygons->Clear(true);
        // With an alpha mask even a lone outline goes on to the merge, which returns nothing for a
        // selection that covers only fully transparent pixels.
        if (!alphaMask)
            return;
    }
    if (!workFrame)
        return;
    std::vector<LassoMerge::Outline> outlines;
    for (const auto& polygon : Polygons())
        outlines.push_back({polygon->ToPolygon(false), polygon->ToPolygon(true), polygon->isMinus()});
    std::vector<LassoMerge::Rebuilt> rebuilt;
    try
    {
        rebuilt = LassoMerge::Merge(outlines, firstMinus, workFrame->GetFrameInfo(), alphaMask);
    }
    catch (const std::exception& error)
    {
        // The outlines stay as drawn; they are only not merged.
        LOG(ERROR) << "The lasso outlines were not merged: " << error.what();
        return;
    }
    // An empty result is valid and leaves the set empty.
    polygons->Clear(true);
    for (const LassoMerge::Rebuilt& outline : rebuilt)
        polygons->Add(view, *this, outline.minus, outline.points, outline.anchors);
}

// Storing and restoring.

void DrawingToolLassoMagnetic::OnApply()
{
    try
    {
        // Read first, because both the selection to write and the decision whether to write it are
        // worked out against what is stored.
        const std::vector<PhotoCore::ShapeInfo> stored = drawer->GetShapeActiveItems(PhotoCore::SHAPE_TYPE_LASSO);
        std::vector<LassoStore::Outline> outlines;
        for (const auto& polygon : Polygons())
            outlines.push_back(polygon->CreateOutputSettings());
        const auto selection = LassoStore::SelectionToStore(
            stored, std::move(outlines), impl->current ? IndexOf(impl->current.data()) : -1, impl->index);
        if (LassoStore::WorthStoring(stored, *selection))
            drawer->SetShape(PhotoCore::ShapeInfo(*selection), nullptr);
        return;
    }
    catch (const std::exception& error)
    {
        LOG(ERROR) << "The lasso selection was not stored: " << error.what();
    }
    catch (...)
    {
        LOG(ERROR) << "The lasso selection was not stored";
    }
    // The outlines show what the store holds, not the change it refused.
    try
    {
        RebuildFromStore();
    }
    catch (const std::exception& error)
    {
        LOG(ERROR) << "The lasso selection could not be read back: " << error.what();
    }
}

void DrawingToolLassoMagnetic::RebuildFromStore()
{
    DrawerEventShapeItem event;
    event.shape = LassoStore::ShownSelection(drawer->GetShapeActiveItems(PhotoCore::SHAPE_TYPE_LASSO));
    HandleChangeShapeItemInternal(event);
}

void DrawingToolLassoMagnetic::HandleChangeShapeItemInternal(const DrawerEventShapeItem& event)
{
    const PhotoCore::LassoInfo* lasso = LassoStore::SelectionOf(event.shape);
    if (!lasso)
        return;
    NotificationsOff off(*this);
    // Has to come before impl->Set() below: UpdateSelectedButton() does nothing while the mode is
    // MODE_PAINTING.
    mode = MODE_IDLE;
    if (fakePoint)
        fakePoint->hide();
    polygons->Clear(true);
    impl->Set(QPointer<LassoPolygon>());
    if (lasso->IsVisible())
    {
        const auto& settings = lasso->Settings();
        for (const auto& stored : settings.lassos)
        {
            polygons->Add(view, *this, false, QPolygon(), QPolygon());
            Polygons().back()->SetSettings(stored);
        }
        if (!Polygons().empty())
        {
            const int active = LassoStore::ActiveOutline(settings.activeLasso, static_cast<int>(Polygons().size()));
            LassoPolygon* polygon = Polygons()[static_cast<std::size_t>(active)].data();
            // An activePoint outside the outline is replaced by its last point in Impl::Set().
            impl->Set(settings.activePoint, QPointer<LassoPolygon>(polygon));
        }
    }
    UpdateGreyRegion();
}

void DrawingToolLassoMagnetic::HandleFrameInternal(const DrawerEventFrame&)
{
    InitFrames();
}
}
