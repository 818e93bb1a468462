#pragma once

#include <QGraphicsScene>
#include <QRectF>

namespace Korvel::VovudEro
{
// The workspace scene of a photo editor.
class IScene : public QGraphicsScene
{
    Q_OBJECT

public:
    using QGraphicsScene::QGraphicsScene;
    ~IScene() override = default;

    // The rectangle of the edited picture in scene coordinates; relative positions (0 to 1 on
    // each axis) are measured against it.
    virtual QRectF GetWorkspaceRect() const = 0;
};
}
