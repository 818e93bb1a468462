#pragma once

#include "AreaSelector/Strategies.h"

#include "Korvel/PropagateConstPtr.h"

#include <QWidget>

class QKeyEvent;

namespace Korvel::Rv::Service::AreaSelector
{
// The panel beside the area: its title and its width and height in two fields the user can
// type into. Ranges follow the screens: 16 up to the extent of the whole arrangement.
class AreaInfoWidget : public QWidget, public IPositioningStrategy
{
    Q_OBJECT
    Q_INTERFACES(Korvel::Rv::Service::AreaSelector::IPositioningStrategy)
public:
    explicit AreaInfoWidget(QWidget* parent = nullptr);
    ~AreaInfoWidget() override;

    void SetSpinBoxesEditable(bool editable);
    // Passes keys to the focused field; ignores them when neither field has the focus.
    void HandleKeyEvent(QKeyEvent* event);
    // Shows the area without asking for a new size.
    void UpdatePositions(const Context& context) override;

signals:
    void RequestAreaChange(const QSize& areaSize);

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
