/*
 * Turns a left press, the moves after it and the release into one stroke on the drawer:
 * PaintStart, Paint, PaintStop. The patches returned by the first two are shown as items in the
 * view's scene until the next frame event clears them. The pressed flag marks a running stroke,
 * and moves and releases without it are passed on. Exceptions are caught in the mouse handlers,
 * and a stroke whose Paint or PaintStop fails is ended by AbandonStroke. The scene may be
 * destroyed before the tool, so code that touches the patches checks it first.
 */
#include <Korvel/VovudEro/PicKitUtil/DrawingToolBaseBrush.h>

#include <Korvel/VovudEro/IObjectsConnectorID.h>

#include <Korvel/PhotoCore/IUndoManager.h>
#include <Korvel/Util/ObjectsConnector.h>

#include <boost/throw_exception.hpp>

#include <glog/logging.h>

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

namespace Korvel::VovudEro
{
namespace
{
QGraphicsScene& SceneOf(const QGraphicsView& view)
{
    // Checked during construction, because the patches are bound to a reference to the scene and
    // cannot exist without one.
    if (!view.scene())
    {
        boost::throw_exception(std::logic_error("A brush tool needs a view with a scene"), BOOST_CURRENT_LOCATION);
    }
    return *view.scene();
}

// Shows the busy cursor on a widget while it lives, then the cursor it had before.
class BusyCursor
{
public:
    explicit BusyCursor(QWidget& widget)
        : widget(widget)
        , previous(widget.cursor())
    {
        // The old cursor is read in the initialiser list, before this line replaces it; read
        // later, it would be the busy cursor itself.
        widget.setCursor(Qt::BusyCursor);
    }
    ~BusyCursor() { widget.setCursor(previous); }

    // A copy would put the old cursor back a second time, perhaps over a newer one.
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    QWidget& widget;
    QCursor previous;
};
}

DrawingToolBaseBrush::DrawingToolBaseBrush(QGraphicsView& view, boost::intrusive_ptr<PhotoCore::IPhotoCoreDrawer> drawer)
    : DrawingTool(view, std::move(drawer))
    , scene(&SceneOf(view))
    , patches(SceneOf(view), imageUtils)
{
    Util::ObjectsConnector::registerEmitter(VovudEroInt::IObjectsConnectorID::RESET_FRAME, this,
                                            SIGNAL(resetFrame()), false);
}

DrawingToolBaseBrush::~DrawingToolBaseBrush()
{
    // This body runs before the patches member is destroyed, so the stale item pointers are
    // dropped in time.
    if (!scene)
    {
        patches.forget();
    }
}

std::optional<QPoint> DrawingToolBaseBrush::PixelAt(const QPoint& viewPos) const
{
    const Conf::FrameInfo picture = drawer->GetVideoInfo(PhotoCore::NO_INDEX);
    const QPointF point = view.mapToScene(viewPos);
    // The test is made on the exact position, before the cast. Truncation would turn -0.5 into
    // pixel 0. In a picture 100 wide, 99.9 is pixel 99 and 100.0 is outside.
    if (point.x() < 0 || point.y() < 0 || point.x() >= picture.width || point.y() >= picture.height)
    {
        return std::nullopt;
    }
    return QPoint(static_cast<int>(point.x()), static_cast<int>(point.y()));
}

QPoint DrawingToolBaseBrush::PixelNearest(const QPoint& viewPos) const
{
    const Conf::FrameInfo picture = drawer->GetVideoInfo(PhotoCore::NO_INDEX);
    const QPointF point = view.mapToScene(viewPos);
    // The limit never drops below 0, because std::clamp needs an upper bound no smaller than the
    // lower one, also for a picture without pixels. With width 100, an x of 250.7 becomes 99 and
    // -3.2 becomes 0.
    const double right = std::max(0.0, double(picture.width) - 1);
    const double bottom = std::max(0.0, double(picture.height) - 1);
    return QPoint(static_cast<int>(std::clamp(std::floor(point.x()), 0.0, right)),
                  static_cast<int>(std::clamp(std::floor(point.y()), 0.0, bottom)));
}

bool DrawingToolBaseBrush::HandleMousePressEvent(QMouseEvent* event)
{
    // A second press during a stroke is refused, so PaintStart is not called again before the
    // running stroke has ended.
    if (pressed || event->button() != Qt::LeftButton)
    {
        return false;
    }
    try
    {
        const std::optional<QPoint> pixel = PixelAt(event->pos());
        if (!pixel)
        {
            // A press beside the picture counts as handled but starts nothing; pressed stays false
            // and the following moves are ignored.
            return true;
        }
        ApplyPatch(drawer->PaintStart(static_cast<unsigned>(pixel->x()), static_cast<unsigned>(pixel->y())));
        pressed = true;
    }
    catch (const std::exception& error)
    {
        LOG(ERROR) << "The brush stroke did not start: " << error.what();
    }
    catch (...)
    {
        LOG(ERROR) << "The brush stroke did not start";
    }
    return true;
}

bool DrawingToolBaseBrush::HandleMouseMoveEvent(QMouseEvent* event)
{
    if (!pressed)
    {
        return false;
    }
    try
    {
        // Unlike the press, a move outside the picture is not rejected but pulled to the border,
        // so a stroke survives leaving the picture and returning.
        const QPoint pixel = PixelNearest(event->pos());
        ApplyPatch(drawer->Paint(static_cast<unsigned>(pixel.x()), static_cast<unsigned>(pixel.y())));
    }
    catch (const std::exception& error)
    {
        AbandonStroke("Paint", error.what());
    }
    catch (...)
    {
        AbandonStroke("Paint", "unknown error");
    }
    return true;
}

bool DrawingToolBaseBrush::HandleMouseReleaseEvent(QMouseEvent* event)
{
    if (!pressed)
    {
        return false;
    }
    // Cleared before the drawer is called, so the tool is ready for the next press whether
    // PaintStop returns or throws.
    pressed = false;
    try
    {
        const QPoint pixel = PixelNearest(event->pos());
        // The optional lives to the end of the try block. The previous cursor therefore returns
        // after PaintStop, and on an exception before the handler runs.
        std::optional<BusyCursor> busy;
        if (drawer->IsPaintStopSlow())
        {
            busy.emplace(*view.viewport());
        }
        drawer->PaintStop(static_cast<unsigned>(pixel.x()), static_cast<unsigned>(pixel.y()), false);
    }
    catch (const std::exception& error)
    {
        AbandonStroke("PaintStop", error.what());
    }
    catch (...)
    {
        AbandonStroke("PaintStop", "unknown error");
    }
    return true;
}

void DrawingToolBaseBrush::AbandonStroke(const char* call, const char* reason)
{
    LOG(ERROR) << "The brush stroke ends unsaved, " << call << " failed: " << reason;
    pressed = false;
    // AbandonStroke is called from catch blocks, so a second failure is logged here and does not
    // leave the event handler.
    try
    {
        drawer->PaintStopWithoutSaving(false);
    }
    catch (const std::exception& error)
    {
        LOG(ERROR) << "The unsaved brush stroke could not be ended: " << error.what();
    }
    catch (...)
    {
        LOG(ERROR) << "The unsaved brush stroke could not be ended";
    }
}

void DrawingToolBaseBrush::ApplyPatch(const PhotoCore::IPhotoCoreDrawerPainter::PaintPatch& patch)
{
    // The patches' scene went before the tool: their items went with it, and nothing more can be
    // shown.
    if (!scene)
    {
        patches.forget();
        return;
    }
    // When the patch cannot be shown on its own, listeners are asked through resetFrame to bring
    // the view up to date.
    if (!patches.addPixmap(patch))
    {
        emit resetFrame();
    }
}

void DrawingToolBaseBrush::HandleFrameInternal(const DrawerEventFrame&)
{
    if (scene)
        patches.clear();
    else
        patches.forget();
}
}
