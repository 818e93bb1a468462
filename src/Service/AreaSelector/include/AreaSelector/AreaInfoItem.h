#pragma once

#include "AreaSelector/Observers.h"
#include "AreaSelector/Strategies.h"

#include "GraphicsItems/GraphicsProxyWidget.h"

namespace Korvel::Rv::Service::AreaSelector
{
class AreaInfoWidget;

// The area panel on the selector's scene: follows the area as a positioning strategy and takes
// the keys the selector hands to its key observers.
class AreaInfoItem : public Korvel::Rv::GraphicsProxyWidget, public IPositioningStrategy, public ISelectorKeyObserver
{
    Q_OBJECT
    Q_INTERFACES(Korvel::Rv::Service::AreaSelector::IPositioningStrategy)
public:
    explicit AreaInfoItem(QGraphicsItem* parent = nullptr);

    void SetSpinBoxesEditable(bool editable);
    AreaInfoWidget* GetWidget() const;

    void UpdatePositions(const Context& context) override;
    void OnKeyPressed(QKeyEvent* event) override;
    void OnKeyReleased(QKeyEvent* event) override;

signals:
    void RequestAreaChange(const QSize& areaSize);

private:
    AreaInfoWidget* m_widget;
};
}
