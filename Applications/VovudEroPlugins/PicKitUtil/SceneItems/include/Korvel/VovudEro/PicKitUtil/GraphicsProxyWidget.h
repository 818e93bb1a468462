#pragma once

#include <QGraphicsProxyWidget>

namespace Korvel::VovudEro
{
// The proxy item that shows a handle's widget inside the scene.
class GraphicsProxyWidget : public QGraphicsProxyWidget
{
public:
    explicit GraphicsProxyWidget(QGraphicsItem* parent = nullptr, Qt::WindowFlags flags = {});
};
}
