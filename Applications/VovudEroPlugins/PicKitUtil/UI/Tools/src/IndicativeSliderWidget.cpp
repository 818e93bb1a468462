#include "Korvel/VovudEro/PicKitUtil/IndicativeSliderWidget.h"

#include <Korvel/VovudEro/IDrawingTool.h>
#include <Korvel/VovudEro/IObjectsConnectorID.h>

#include <Korvel/Util/ObjectsConnector.h>

#include <glog/logging.h>

#include <QEvent>

#include <exception>

namespace Korvel::VovudEro
{
IndicativeSliderWidget::IndicativeSliderWidget(QWidget* parent, Qt::WindowFlags flags)
    : NamedSliderWidget(parent, flags)
    , m_brushWindow(new BrushWindow(this))
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(800);
    Util::ObjectsConnector::registerEmitter(VovudEroInt::IObjectsConnectorID::REQUEST_CURRENT_DRAWING_TOOL, this,
                                            SIGNAL(requestDrawingTool(IRequestCurrentDrawingTool&)), false);
    connect(this, &AbstractSliderWidget::valueChanging, this, &IndicativeSliderWidget::UpdateSize,
            Qt::QueuedConnection);
    connect(this, &AbstractSliderWidget::valueChangeFinished, this, &IndicativeSliderWidget::TimerReset);
    connect(m_timer, &QTimer::timeout, this, &IndicativeSliderWidget::HideBrushWindow);
}

IndicativeSliderWidget::~IndicativeSliderWidget() = default;

void IndicativeSliderWidget::SetDrawingTool(IDrawingTool& tool)
{
    MoveBrushWindow();
    QPixmap cursor;
    try
    {
        cursor = tool.GetCursorImage();
    }
    catch (const std::exception& error)
    {
        // A tool without a brush has nothing to show.
        LOG(ERROR) << "The brush preview is dropped: " << error.what();
        m_timer->stop();
        m_brushWindow->QWidget::hide();
        return;
    }
    m_brushWindow->show(cursor);
    m_timer->stop();
    m_timer->start();
}

bool IndicativeSliderWidget::event(QEvent* event)
{
    if (event->type() == QEvent::Leave)
        HideBrushWindow();
    return NamedSliderWidget::event(event);
}

void IndicativeSliderWidget::UpdateSize(int)
{
    emit requestDrawingTool(*this);
}

void IndicativeSliderWidget::MoveBrushWindow()
{
    const QPoint corner = mapToGlobal(QPoint(0, 0));
    m_brushWindow->move(corner.x() - (m_brushWindow->width() - 1) / 2 - 68,
                        corner.y() + height() / 2 - (m_brushWindow->height() - 1) / 2);
}

void IndicativeSliderWidget::TimerReset()
{
    m_timer->stop();
    m_timer->start();
}

void IndicativeSliderWidget::HideBrushWindow()
{
    m_timer->stop();
    if (m_brushWindow->isVisible())
        m_brushWindow->hide();
}
}
