#pragma once

#include "DesktopCanvas/AbstractUser.h"

#include <QGraphicsScene>

#include <memory>

// A canvas user with a scene of its own (or none) that counts what the canvas tells it.
class TestUser : public Korvel::Rv::Service::DesktopCanvas::AbstractUser
{
public:
    TestUser(const std::shared_ptr<Korvel::Rv::Service::DesktopCanvas::IDesktopView>& canvas, bool withScene = true)
        : AbstractUser(canvas)
        , scene(withScene ? std::make_unique<QGraphicsScene>() : nullptr)
    {
    }

    QGraphicsScene* GetScene() override { return scene.get(); }
    void OnClosed() override { ++closed; }
    void OnGeometryChanged() override { ++geometryChanges; }

    std::unique_ptr<QGraphicsScene> scene;
    int closed = 0;
    int geometryChanges = 0;
};
