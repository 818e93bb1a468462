/*
 * Requests the area of a whole screen when Space is released while the hotkey is active, and puts
 * a tip into the scene for a limited number of times. The count of showings is kept in the
 * settings, so it carries over from one handler to the next. The tip is watched through a
 * QPointer, and the destructor removes one that is still up.
 */
#include "AreaSelector/FullscreenSelectingHandler.h"

#include "AreaSelector/FullscreenTipItem.h"
#include "ScreenUnderPoint.h"

#include "Common/CursorPositionProvider.h"
#include "DesktopCanvas/IDesktopView.h"
#include "Korvel/App/SettingsWrapper.h"
#include "Korvel/NotNull.h"
#include "SettingsManagers/IApplicationSettingsManager.h"

#include <QGraphicsScene>
#include <QKeyEvent>
#include <QPointer>

namespace Korvel::Rv::Service::AreaSelector
{
namespace
{
// With a stored count of 2 the tip appears once more and 3 is stored; from then on it stays away.
constexpr int kTipShowings = 3;
}

struct FullscreenSelectingHandler::Impl
{
    Impl(FullscreenSelectingHandler* o, const std::shared_ptr<DesktopCanvas::IDesktopView>& v,
         const std::shared_ptr<IApplicationSettingsManager>& s, const std::shared_ptr<ICursorPositionProvider>& c,
         const std::string& suffix)
        : owner(o)
        , view(v)
        , cursor(c)
        , settings(s)
        , tipCounter(s, GetTipCounterKey(suffix), 0)
    {
    }

    FullscreenSelectingHandler* owner;
    // Becomes null by itself if the scene deletes the item first, so a dead tip is never touched.
    QPointer<FullscreenTipItem> tip;
    Korvel::NotNull<std::shared_ptr<DesktopCanvas::IDesktopView>> view;
    bool active = false;
    std::shared_ptr<ICursorPositionProvider> cursor;
    std::shared_ptr<IApplicationSettingsManager> settings;
    Korvel::App::SettingsWrapper<int> tipCounter;
};

FullscreenSelectingHandler::FullscreenSelectingHandler(const std::shared_ptr<DesktopCanvas::IDesktopView>& view,
                                                       const std::shared_ptr<IApplicationSettingsManager>& settings,
                                                       const std::shared_ptr<ICursorPositionProvider>& cursor,
                                                       const std::string& suffix)
    : m_impl(new Impl(this, view, settings, cursor, suffix))
{
}

FullscreenSelectingHandler::~FullscreenSelectingHandler()
{
    DeleteFullscreenTipIfPossible();
}

// An empty suffix gives the bare key; the suffix "a" gives the key with "_a" appended and so a
// count of its own. Changing the text starts the count from 0 again.
std::string FullscreenSelectingHandler::GetTipCounterKey(const std::string& suffix)
{
    const std::string key = "Rv/AreaSelector/num_of_select_new_area";
    return suffix.empty() ? key : key + "_" + suffix;
}

void FullscreenSelectingHandler::SetFullscreenHotkeyActivated(bool activated)
{
    m_impl->active = activated;
}

void FullscreenSelectingHandler::CreateFullscreenTipIfPossible(QGraphicsScene* scene)
{
    if (!scene || m_impl->tip)
        return;
    const int shown = m_impl->tipCounter.get();
    if (shown >= kTipShowings)
        return;
    // Counted at creation, so a tip removed right away still uses up one showing.
    m_impl->tipCounter.set(shown + 1);
    m_impl->tip = new FullscreenTipItem(m_impl->view);
    scene->addItem(m_impl->tip);
    m_impl->tip->setVisible(true);
}

void FullscreenSelectingHandler::DeleteFullscreenTipIfPossible()
{
    if (!m_impl->tip)
        return;
    // Hidden at once, while the deletion waits for the event loop. The pointer is cleared by hand
    // so that a new tip can be created in the meantime.
    m_impl->tip->setVisible(false);
    m_impl->tip->deleteLater();
    m_impl->tip = nullptr;
}

void FullscreenSelectingHandler::OnKeyPressed(QKeyEvent*)
{
}

void FullscreenSelectingHandler::OnKeyReleased(QKeyEvent* event)
{
    if (!m_impl->active || event->key() != Qt::Key_Space)
        return;
    // Accepted before the repeat test, so that the releases of a held key are consumed as well.
    event->accept();
    // A held key sends release events of its own while it repeats; only the real release selects.
    if (event->isAutoRepeat())
        return;
    // Without a provider the position is (0, 0). A point on no screen yields the first one, so
    // nothing is emitted only when the view has no rectangles.
    const QPoint position = m_impl->cursor ? m_impl->cursor->GetCursorPosition() : QPoint();
    if (const auto screen = FindScreenUnderPoint(m_impl->view->GetSubViewSceneRects(), position))
        emit RequestArea(*screen);
}
}
