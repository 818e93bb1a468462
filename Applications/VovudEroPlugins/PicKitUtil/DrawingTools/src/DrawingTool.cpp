/*
 * Holds what the drawing tools share: the view, the drawer, the mouse tracking switch and the
 * cursor handling. A tool stores a cursor type through setTypedCursor, which asks GetCursorImage
 * for a picture built from the brush settings and the view's zoom. Both ways of setting a cursor
 * leave it alone while the view is in a drag mode, so the view's own drag cursor stays.
 * DrawingToolEmpty uses none of the brush parts and shows a plain arrow.
 */
#include <Korvel/VovudEro/PicKitUtil/DrawingTool.h>

#include <Korvel/Exception.h>

#include <boost/throw_exception.hpp>

#include <QGraphicsView>
#include <QPainter>

#include <stdexcept>

namespace Korvel::VovudEro
{
DrawingTool::DrawingTool(QGraphicsView& view, boost::intrusive_ptr<PhotoCore::IPhotoCoreDrawer> drawer)
    : view(view)
    , drawer(std::move(drawer))
{
}

DrawingTool::~DrawingTool()
{
    // The flag limits this to a tool that still has tracking on; another tool may share the view
    // and rely on the attribute.
    if (mouseTracking)
    {
        SetMouseTracking(false);
    }
}

void DrawingTool::setActive(bool) {}

bool DrawingTool::HandleLeaveEvent(QEvent*)
{
    return false;
}

bool DrawingTool::HandleKeyReleaseEvent(QKeyEvent*)
{
    return false;
}

bool DrawingTool::HandleContextMenuEvent(QContextMenuEvent*)
{
    return false;
}

void DrawingTool::SetMouseTracking(bool on)
{
    mouseTracking = on;
    view.setAttribute(Qt::WA_MouseTracking, on);
    view.viewport()->setAttribute(Qt::WA_MouseTracking, on);
    view.viewport()->update();
}

boost::intrusive_ptr<const PhotoCore::SettingsBrush> DrawingTool::GetSettings() const
{
    auto settings = drawer->GetBrushSettings();
    // Without a brush the call throws instead of returning null, so GetCursorImage, and
    // setTypedCursor outside a drag mode, throw as well.
    if (!settings)
    {
        boost::throw_exception(AddStack(std::logic_error("Brush is not configured! Settings are not available.")),
                               BOOST_CURRENT_LOCATION);
    }
    return settings;
}

double DrawingTool::GetScaleFactor() const
{
    // m11 is the horizontal scale, which equals the zoom as long as the view is not rotated.
    return view.transform().m11();
}

bool DrawingTool::DragModeActivated() const
{
    return view.dragMode() != QGraphicsView::NoDrag;
}

void DrawingTool::UpdateCursorImpl(const QCursor& cursor)
{
    if (!DragModeActivated())
    {
        view.viewport()->setCursor(cursor);
    }
}

void DrawingTool::setTypedCursor(CursorType type)
{
    cursorType = type;
    if (!DragModeActivated())
    {
        // A hot spot of -1, -1 makes Qt use the pixmap's centre, where the brush acts.
        view.viewport()->setCursor(QCursor(GetCursorImage(), -1, -1));
    }
}

QPixmap DrawingTool::GetCursorImage() const
{
    const auto settings = GetSettings();
    const int size = static_cast<int>(GetScaleFactor() * settings->size);
    QPixmap pixmap(size, size);
    // A brush of size 40 at zoom 0.5 gives 20 pixels, but size 1 at that zoom truncates to 0. Such
    // a pixmap is null and cannot be painted on, so it leaves before the painter opens.
    if (size <= 0)
    {
        return pixmap;
    }
    pixmap.fill(Qt::transparent);

    QPainter painter(&pixmap);
    painter.setBrush(QBrush(Qt::transparent, Qt::SolidPattern));
    const QPen white(Qt::white);
    const QPen black(Qt::black);
    const int half = (size - 1) / 2;

    // A soft brush shows its hard core as a black circle with a white halo; a fully soft one has
    // no core to show.
    const int core = settings->smooth > 0 ? static_cast<int>((1.0 - settings->smooth / 100.0) * half) : 0;
    // With size 21 and smooth 50, half is 10 and core 5, so the black circle spans 5 to 15. Smooth
    // 0 gives no core circle either, as it would coincide with the outer ring.
    if (core > 0)
    {
        const int rim = half - core;
        painter.setPen(white);
        painter.drawEllipse(rim - 1, rim - 1, 2 * core + 2, 2 * core + 2);
        painter.setPen(black);
        painter.drawEllipse(rim, rim, 2 * core, 2 * core);
    }

    painter.setPen(white);
    painter.drawEllipse(1, 1, size - 3, size - 3);
    painter.setPen(black);
    painter.drawEllipse(0, 0, size - 1, size - 1);

    // The vertical stroke is added for CURSOR_ADD alone; together with the horizontal one below it
    // forms a plus, while CURSOR_SUBTRACT gets just the minus.
    if (cursorType == CURSOR_ADD)
    {
        painter.drawLine(half, half - 4, half, half + 4);
    }
    if (cursorType == CURSOR_ADD || cursorType == CURSOR_SUBTRACT)
    {
        painter.drawLine(half - 4, half, half + 4, half);
    }
    return pixmap;
}

DrawingToolEmpty::DrawingToolEmpty(QGraphicsView& view, boost::intrusive_ptr<PhotoCore::IPhotoCoreDrawer> drawer)
    : DrawingTool(view, std::move(drawer))
{
    UpdateCursorImpl(Qt::ArrowCursor);
}

void DrawingToolEmpty::updateCursor()
{
    UpdateCursorImpl(Qt::ArrowCursor);
}
}
