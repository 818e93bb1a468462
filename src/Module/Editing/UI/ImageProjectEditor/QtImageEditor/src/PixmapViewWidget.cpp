#include "Korvel/Rv/Module/Editing/UI/PixmapViewWidget.h"

#include "Korvel/Rv/Module/Editing/UI/PixmapGraphicsItem.h"

#include <QGestureEvent>
#include <QGraphicsScene>
#include <QPinchGesture>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace Korvel::Rv::Module::Editing::UI
{
namespace
{
// To the nearest integer, halves upward.
int RoundPercent(double value)
{
    return static_cast<int>(std::floor(value + 0.5));
}
}

struct PixmapViewWidget::Impl
{
    explicit Impl(PixmapViewWidget* owner)
        : view(owner)
    {
    }

    int Clamp(int value) const { return std::min(std::max(value, minScale), maxScale); }

    // The largest scale at which the picture and a pixel of margin fit into the widget.
    int FitScale() const
    {
        const QRectF bounds = item->boundingRect();
        const double horizontal = (view->width() - 2.0) / (bounds.width() + 2.0);
        const double vertical = (view->height() - 2.0) / (bounds.height() + 2.0);
        return static_cast<int>(std::floor(std::min(horizontal, vertical) * 100.0));
    }

    void Apply(int value)
    {
        scale = value;
        emit view->ScaleChanged(value);
        view->setTransform(QTransform::fromScale(value / 100.0, value / 100.0));
        UpdateDragMode();
    }

    void UpdateDragMode()
    {
        const QGraphicsView::DragMode mode =
            item && FitScale() < scale ? QGraphicsView::ScrollHandDrag : QGraphicsView::NoDrag;
        if (view->dragMode() != mode)
            view->setDragMode(mode);
    }

    PixmapViewWidget* view;
    PixmapGraphicsItem* item = nullptr;
    int minScale = 1;
    int maxScale = 1000;
    int scale = 100;
    int scaleStep = 1;
};

PixmapViewWidget::PixmapViewWidget(QWidget* parent)
    : QGraphicsView(parent)
    , m_impl(new Impl(this))
{
    setScene(new QGraphicsScene(this));
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    grabGesture(Qt::PinchGesture);
    m_impl->UpdateDragMode();
}

PixmapViewWidget::~PixmapViewWidget() = default;

void PixmapViewWidget::SetPixmap(const QPixmap& pixmap)
{
    if (pixmap.isNull())
    {
        Clear();
        return;
    }
    // One picture at a time: the previous one would stay visible around a smaller new one.
    delete m_impl->item;
    auto* item = new PixmapGraphicsItem(pixmap);
    item->setTransformationMode(Qt::SmoothTransformation);
    item->setFlags(QGraphicsItem::ItemClipsToShape | QGraphicsItem::ItemUsesExtendedStyleOption);
    item->setCacheMode(QGraphicsItem::NoCache);
    scene()->addItem(item);
    m_impl->item = item;
    scene()->setSceneRect(item->boundingRect());
    m_impl->Apply(m_impl->Clamp(m_impl->scale));
}

void PixmapViewWidget::Clear()
{
    m_impl->item = nullptr;
    scene()->clear();
    resetTransform();
    ensureVisible(QRectF(), 50, 50);
    scene()->setSceneRect(0, 0, 1, 1);
    m_impl->UpdateDragMode();
}

PixmapGraphicsItem* PixmapViewWidget::GetItem() const
{
    return m_impl->item;
}

void PixmapViewWidget::SetScale(int percent)
{
    m_impl->Apply(m_impl->Clamp(percent));
}

int PixmapViewWidget::GetScale() const
{
    return m_impl->scale;
}

int PixmapViewWidget::GetMinScale() const
{
    return m_impl->minScale;
}

int PixmapViewWidget::GetMaxScale() const
{
    return m_impl->maxScale;
}

int PixmapViewWidget::GetScaleStep() const
{
    return m_impl->scaleStep;
}

void PixmapViewWidget::SetMinScale(int percent)
{
    m_impl->minScale = percent;
    if (percent < m_impl->scale)
        return;
    m_impl->Apply(std::min(percent, m_impl->maxScale));
}

void PixmapViewWidget::SetMaxScale(int percent)
{
    m_impl->maxScale = percent;
    if (m_impl->scale < percent)
        return;
    m_impl->Apply(percent);
}

void PixmapViewWidget::SetScaleStep(int percent)
{
    m_impl->scaleStep = percent;
}

void PixmapViewWidget::ZoomIn()
{
    m_impl->Apply(m_impl->Clamp(std::min(m_impl->scale + m_impl->scaleStep, m_impl->maxScale)));
}

void PixmapViewWidget::ZoomOut()
{
    m_impl->Apply(m_impl->Clamp(std::max(m_impl->scale - m_impl->scaleStep, m_impl->minScale)));
}

void PixmapViewWidget::ZoomOriginalSize()
{
    m_impl->Apply(m_impl->Clamp(100));
}

void PixmapViewWidget::ZoomFitToWidget()
{
    const int fit = m_impl->item ? m_impl->FitScale() : m_impl->scale;
    m_impl->Apply(m_impl->Clamp(fit));
}

void PixmapViewWidget::ZoomAuto()
{
    const int fit = m_impl->item ? std::min(m_impl->FitScale(), 100) : m_impl->scale;
    m_impl->Apply(m_impl->Clamp(fit));
}

QSize PixmapViewWidget::sizeHint() const
{
    return QSize(1202, 802);
}

bool PixmapViewWidget::event(QEvent* event)
{
    if (event->type() != QEvent::Gesture)
        return QGraphicsView::event(event);
    auto* gestures = static_cast<QGestureEvent*>(event);
    if (auto* pinch = static_cast<QPinchGesture*>(gestures->gesture(Qt::PinchGesture)))
    {
        if (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged)
            m_impl->Apply(m_impl->Clamp(RoundPercent(m_impl->scale * pinch->scaleFactor())));
    }
    return true;
}

void PixmapViewWidget::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    m_impl->UpdateDragMode();
}

void PixmapViewWidget::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier))
    {
        QGraphicsView::wheelEvent(event);
        return;
    }
    // The turn in notches of 15 degrees, both axes together.
    const QPoint angle = event->angleDelta();
    const double steps = (angle.x() / 8.0 + angle.y() / 8.0) / 15.0;
    const double change = steps / 10.0;
    const double factor = steps > 0 ? 1.0 + change : 1.0 / (1.0 - change);
    m_impl->Apply(m_impl->Clamp(RoundPercent(m_impl->scale * factor)));
    event->accept();
}
}
