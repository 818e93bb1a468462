/*
 * Overrides four input handlers of QGraphicsScene and appends what each one receives to a list, in
 * order of arrival.
 */
#pragma once

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QKeyEvent>
#include <QList>
#include <QPointF>

// A scene that records the input the views hand it.
class RecordingScene : public QGraphicsScene
{
public:
    QList<QPointF> presses;
    QList<QPointF> releases;
    QList<int> wheelDeltas;
    QList<int> keys;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override
    {
        presses.append(event->scenePos());
        // The base handler still runs, so items receive the press as usual.
        QGraphicsScene::mousePressEvent(event);
    }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override
    {
        releases.append(event->scenePos());
        QGraphicsScene::mouseReleaseEvent(event);
    }
    void wheelEvent(QGraphicsSceneWheelEvent* event) override
    {
        wheelDeltas.append(event->delta());
        // QGraphicsView copies this state to the original wheel event, where tests can read it.
        event->accept();
    }
    void keyPressEvent(QKeyEvent* event) override { keys.append(event->key()); }
};
