#pragma once

#include "AreaSelector/Area.h"

class QKeyEvent;
class QGraphicsSceneMouseEvent;

namespace Korvel::Rv::Service::AreaSelector
{
class ISelectorObserver
{
public:
    virtual ~ISelectorObserver() = default;
    virtual void OnSelectedAreaChanged(const Area& area) = 0;
    virtual void OnTemporaryAreaChanged(const Area& area) = 0;
    virtual void OnAreaSelected(const Area& area, const QString& tag) = 0;
};

// Receives the live event before the selector; accepting it stops the selector's own handling.
class ISelectorKeyObserver
{
public:
    virtual ~ISelectorKeyObserver() = default;
    virtual void OnKeyPressed(QKeyEvent* event) = 0;
    virtual void OnKeyReleased(QKeyEvent* event) = 0;
};

// Receives the live event first; accepting it keeps the scene from passing it to the items.
class ISelectorMouseObserver
{
public:
    virtual ~ISelectorMouseObserver() = default;
    virtual void OnMousePressed(QGraphicsSceneMouseEvent* event) = 0;
    virtual void OnMouseReleased(QGraphicsSceneMouseEvent* event) = 0;
    virtual void OnMouseMoved(QGraphicsSceneMouseEvent* event) = 0;
};

class ISelectorCloseRequestObserver
{
public:
    virtual ~ISelectorCloseRequestObserver() = default;
    virtual void OnClose() = 0;
};
}
