/*
 * Chooses the cursor from the painting controller's active tool, asked anew on each call, so a
 * change of tool needs no notice here.
 */
#include "Configurator/PaintingCursorStrategy.h"

#include "ScreenPainting/IPaintingController.h"

namespace Korvel::Rv::Module::Screenshoting
{
PaintingCursorStrategy::PaintingCursorStrategy(
    const std::shared_ptr<Service::ScreenPainting::IPaintingController>& painting)
    : m_painting(painting)
{
}

PaintingCursorStrategy::~PaintingCursorStrategy() = default;

QCursor PaintingCursorStrategy::GetCursor()
{
    // DragArea counts as no drawing tool, so it alone gives the arrow.
    const bool drawing = m_painting->ActiveTool() != Service::ScreenPainting::ToolType::DragArea;
    return QCursor(drawing ? Qt::CrossCursor : Qt::ArrowCursor);
}
}
