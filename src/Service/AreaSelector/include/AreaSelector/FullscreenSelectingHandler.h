#pragma once

#include "AreaSelector/Observers.h"

#include "Korvel/PropagateConstPtr.h"

#include <QObject>
#include <QRect>

#include <memory>
#include <string>

class QGraphicsScene;

namespace Korvel::Rv
{
class IApplicationSettingsManager;
class ICursorPositionProvider;
}

namespace Korvel::Rv::Service::DesktopCanvas
{
class IDesktopView;
}

namespace Korvel::Rv::Service::AreaSelector
{
// The space bar selects the screen under the pointer (once per release; held keys do not
// repeat it), and a tip tells the user so the first three times. Each module counts its tips
// under its own key suffix.
class FullscreenSelectingHandler : public QObject, public ISelectorKeyObserver
{
    Q_OBJECT
public:
    FullscreenSelectingHandler(const std::shared_ptr<DesktopCanvas::IDesktopView>& view,
                               const std::shared_ptr<IApplicationSettingsManager>& settings,
                               const std::shared_ptr<ICursorPositionProvider>& cursor, const std::string& suffix);
    ~FullscreenSelectingHandler() override;

    static std::string GetTipCounterKey(const std::string& suffix);

    void SetFullscreenHotkeyActivated(bool activated);
    void CreateFullscreenTipIfPossible(QGraphicsScene* scene);
    void DeleteFullscreenTipIfPossible();

    void OnKeyPressed(QKeyEvent* event) override;
    void OnKeyReleased(QKeyEvent* event) override;

signals:
    void RequestArea(const QRect& areaRect);

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
