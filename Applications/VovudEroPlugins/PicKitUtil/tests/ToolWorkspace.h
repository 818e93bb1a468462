/*
 * Stands between the picture view and the current drawing tool. Input events are offered to the
 * tool first and reach QGraphicsView only when there is no tool or its handler returns false,
 * whereas painting runs the other way round, view first. SetTool is the single place where the
 * current tool changes, and it keeps the tool's active flag and its registration for drawer events
 * in step.
 */
#pragma once

// The workspace a photo editor gives its drawing tools: a view of the picture whose events and
// paints go to the current tool first, which tells its scale, and which registers the current
// tool for the drawer's events.

#include <Korvel/VovudEro/IDrawingTool.h>

#include <Korvel/PhotoCore/IDrawerEventHandler.h>
#include <Korvel/PhotoCore/IPhotoCoreEventHandlerRegistrator.h>

#include <QGraphicsView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTransform>

namespace PicKitUtilTesting
{
class ToolWorkspace : public QGraphicsView
{
    Q_OBJECT

public:
    ToolWorkspace(QGraphicsScene* scene, Korvel::PhotoCore::IPhotoCoreEventHandlerRegistrator& registrator)
        : QGraphicsView(scene)
        , registrator(registrator)
    {
        // Without an anchor, a change of scale does not make the view scroll to keep some point in
        // place, and a scene smaller than the view stays at the top left.
        setTransformationAnchor(QGraphicsView::NoAnchor);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

    // The last tool is switched off and unregistered here, so it and the registrator must still
    // exist.
    ~ToolWorkspace() override { SetTool(nullptr); }

    // The tool becomes current; the one before stops being current and hears no more events.
    void SetTool(Korvel::VovudEro::IDrawingTool* next)
    {
        if (tool)
        {
            tool->setActive(false);
            if (auto* handler = dynamic_cast<Korvel::PhotoCore::IDrawerEventHandler*>(tool))
                registrator.UnregisterDrawerEventHandler(handler);
        }
        tool = next;
        if (tool)
        {
            // A tool need not take drawer events, hence the cast. Registered before it is
            // activated, the tool already hears the drawer events that activation may cause.
            if (auto* handler = dynamic_cast<Korvel::PhotoCore::IDrawerEventHandler*>(tool))
                registrator.RegisterDrawerEventHandler(handler);
            tool->setActive(true);
            tool->updateCursor();
        }
    }

    void SetScale(double scale)
    {
        // The transform is set first, so slots of scaleChanged see the view at the new scale.
        setTransform(QTransform::fromScale(scale, scale));
        emit scaleChanged(scale);
    }

signals:
    void scaleChanged(double scale);

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (!tool || !tool->HandleMousePressEvent(event))
            QGraphicsView::mousePressEvent(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!tool || !tool->HandleMouseMoveEvent(event))
            QGraphicsView::mouseMoveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (!tool || !tool->HandleMouseReleaseEvent(event))
            QGraphicsView::mouseReleaseEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        if (!tool || !tool->HandleMouseDoubleClickEvent(event))
            QGraphicsView::mouseDoubleClickEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (!tool || !tool->HandleKeyPressEvent(event))
            QGraphicsView::keyPressEvent(event);
    }
    void keyReleaseEvent(QKeyEvent* event) override
    {
        if (!tool || !tool->HandleKeyReleaseEvent(event))
            QGraphicsView::keyReleaseEvent(event);
    }
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        if (!tool || !tool->HandleContextMenuEvent(event))
            QGraphicsView::contextMenuEvent(event);
    }
    void leaveEvent(QEvent* event) override
    {
        if (!tool || !tool->HandleLeaveEvent(event))
            QGraphicsView::leaveEvent(event);
    }
    // The tool's overlay goes over the scene.
    void paintEvent(QPaintEvent* event) override
    {
        QGraphicsView::paintEvent(event);
        if (tool)
            tool->HandlePaintEvent(event, viewport());
    }

private:
    Korvel::PhotoCore::IPhotoCoreEventHandlerRegistrator& registrator;
    // Not owned; null when no tool is current.
    Korvel::VovudEro::IDrawingTool* tool = nullptr;
};
}
