#pragma once

#include <QObject>

class QGraphicsItem;

namespace Korvel::VovudEro::detail
{
// Listens to the kit's rendering event for one item.
class UnrenderableImpl : public QObject
{
    Q_OBJECT
public:
    explicit UnrenderableImpl(QGraphicsItem* item);

public slots:
    void OnRenderingStarted(bool started);

private:
    QGraphicsItem* item;
    bool hiddenForRendering = false;
};
}
