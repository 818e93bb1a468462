/*
 * Puts one selection engine behind the ISelector interface and turns the engine's Qt signals into
 * calls on four observer lists. Settings and area requests go to the engine, which holds the
 * selected area. StartSelectArea is the one longer exchange: it remembers the present rectangle,
 * shows the engine, starts a selection and waits for its finish or its cancel. The signal handlers
 * hold bare pointers to the selector's state, so the destructor cuts them off before that state
 * goes away.
 */
#include "AreaSelector/Selector.h"

#include "AreaSelector/DesktopAreaSelector.h"

#include "DesktopCanvas/IDesktopView.h"

#include "Korvel/Core/EventHandlerList.h"
#include "Korvel/Core/SyncExecutePolicy.h"
#include "Korvel/NotNull.h"
#include "Korvel/Rv/InstanceRegistry.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>

namespace Korvel::Rv::Service::AreaSelector
{
namespace
{
template <class T>
using Observers = Korvel::Core::EventHandlerList<T, Korvel::Core::SyncExecutePolicy>;
}

struct Selector::Impl
{
    explicit Impl(const std::shared_ptr<DesktopCanvas::IDesktopView>& view)
        : desktopView(view)
        , engine(std::make_shared<DesktopAreaSelector>(view))
    {
    }

    Observers<ISelectorObserver> areaObservers;
    Observers<ISelectorKeyObserver> keyObservers;
    Observers<ISelectorMouseObserver> mouseObservers;
    Observers<ISelectorCloseRequestObserver> closeObservers;
    Korvel::NotNull<std::shared_ptr<DesktopCanvas::IDesktopView>> desktopView;
    std::shared_ptr<DesktopAreaSelector> engine;
    QRect savedRect;
    // Stays default-constructed; it is passed on wherever the caller gives no corrector.
    AreaCorrector defaultCorrector;
    std::unique_ptr<AutoInstanceRegistrator> registration;
};

Selector::Selector(const std::shared_ptr<DesktopCanvas::IDesktopView>& view)
    : m_impl(new Impl(view))
{
    DesktopAreaSelector* engine = m_impl->engine.get();
    Impl* d = m_impl.get();
    QObject::connect(engine, &AbstractAreaSelector::SelectedAreaChanged, engine, [d](const Area& area) {
        d->areaObservers.PerformAll(&ISelectorObserver::OnSelectedAreaChanged, area);
    });
    QObject::connect(engine, &AbstractAreaSelector::TemporaryAreaChanged, engine, [d](const Area& area) {
        d->areaObservers.PerformAll(&ISelectorObserver::OnTemporaryAreaChanged, area);
    });
    QObject::connect(engine, &AbstractAreaSelector::CloseRequested, engine,
                     [d] { d->closeObservers.PerformAll(&ISelectorCloseRequestObserver::OnClose); });
    // The event pointer itself is passed on, so what an observer does to the event, such as
    // accepting it, is seen by whoever handles it afterwards.
    QObject::connect(engine, &AbstractAreaSelector::KeyPressed, engine,
                     [d](QKeyEvent* event) { d->keyObservers.PerformAll(&ISelectorKeyObserver::OnKeyPressed, event); });
    QObject::connect(engine, &AbstractAreaSelector::KeyReleased, engine,
                     [d](QKeyEvent* event) { d->keyObservers.PerformAll(&ISelectorKeyObserver::OnKeyReleased, event); });
    QObject::connect(engine, &AbstractAreaSelector::MousePressed, engine, [d](QGraphicsSceneMouseEvent* event) {
        d->mouseObservers.PerformAll(&ISelectorMouseObserver::OnMousePressed, event);
    });
    QObject::connect(engine, &AbstractAreaSelector::MouseReleased, engine, [d](QGraphicsSceneMouseEvent* event) {
        d->mouseObservers.PerformAll(&ISelectorMouseObserver::OnMouseReleased, event);
    });
    QObject::connect(engine, &AbstractAreaSelector::MouseMoved, engine, [d](QGraphicsSceneMouseEvent* event) {
        d->mouseObservers.PerformAll(&ISelectorMouseObserver::OnMouseMoved, event);
    });
    // Without a registry instance the selector works the same, just unregistered.
    if (InstanceRegistry::Instance())
        m_impl->registration = std::make_unique<AutoInstanceRegistrator>(static_cast<ISelector*>(this));
}

Selector::~Selector()
{
    // Unregistered first, while the engine and the observer lists are still whole.
    m_impl->registration.reset();
    // A completion still pending refers to this selector: it must not run any more.
    m_impl->engine->disconnect();
    // Comes after the disconnect, so that switching the engine off no longer reaches observers.
    if (m_impl->engine->IsEnabled())
        m_impl->engine->SetEnabled(false);
}

void Selector::RegisterEventHandler(ISelectorObserver* observer)
{
    m_impl->areaObservers.RegisterEventHandler(observer);
}

void Selector::UnregisterEventHandler(ISelectorObserver* observer)
{
    m_impl->areaObservers.UnregisterEventHandler(observer);
}

void Selector::RegisterEventHandler(ISelectorKeyObserver* observer)
{
    m_impl->keyObservers.RegisterEventHandler(observer);
}

void Selector::UnregisterEventHandler(ISelectorKeyObserver* observer)
{
    m_impl->keyObservers.UnregisterEventHandler(observer);
}

void Selector::RegisterEventHandler(ISelectorMouseObserver* observer)
{
    m_impl->mouseObservers.RegisterEventHandler(observer);
}

void Selector::UnregisterEventHandler(ISelectorMouseObserver* observer)
{
    m_impl->mouseObservers.UnregisterEventHandler(observer);
}

void Selector::RegisterEventHandler(ISelectorCloseRequestObserver* observer)
{
    m_impl->closeObservers.RegisterEventHandler(observer);
}

void Selector::UnregisterEventHandler(ISelectorCloseRequestObserver* observer)
{
    m_impl->closeObservers.UnregisterEventHandler(observer);
}

void Selector::SetVisible(bool visible)
{
    // A selection hidden while it runs is cancelled, so that its completion does not wait for
    // the next selection's finish.
    DesktopAreaSelector& engine = *m_impl->engine;
    // The cancel comes before SetEnabled, so that a waiting StartSelectArea completes with false
    // while the engine is still enabled.
    if (!visible && (engine.GetMode() == DesktopAreaSelectorMode::Pointing ||
                     engine.GetMode() == DesktopAreaSelectorMode::Selecting))
        engine.CancelSelecting();
    engine.SetEnabled(visible);
}

bool Selector::IsVisible() const
{
    return m_impl->engine->IsEnabled();
}

void Selector::SetFreeze(bool freeze, bool shadowAroundArea)
{
    m_impl->engine->Freeze(freeze);
    m_impl->engine->SetShadowAroundArea(shadowAroundArea);
}

void Selector::SetBlinkingEnabled(bool enabled)
{
    m_impl->engine->EnableBlinking(enabled);
}

void Selector::SetBlockMouseEvents(bool block)
{
    m_impl->engine->SetBlockMouseEvents(block);
}

void Selector::SetStaysAboveOnTop(bool staysAbove)
{
    m_impl->engine->SetStaysAboveOnTop(staysAbove);
}

void Selector::SetSelectingMode(int mode)
{
    // Only the drag bit of the mask counts: a mode without it, 0 included, turns selecting off,
    // and other bits are ignored.
    m_impl->engine->SetSelectingEnabled((mode & SELECTING_MODE_DRAG_NEW_AREA) != 0);
}

// This and the other strategy setters pass on a weak pointer, so the strategy needs an owner
// elsewhere for as long as it is to be used.
void Selector::SetCursorStrategy(const std::weak_ptr<ICursorStrategy>& strategy)
{
    m_impl->engine->SetCursorStrategy(strategy);
}

void Selector::SetSightStrategy(const std::weak_ptr<ISightStrategy>& strategy)
{
    m_impl->engine->SetSightStrategy(strategy);
}

void Selector::SetBackgroundStrategy(const std::weak_ptr<IBackgroundStrategy>& strategy)
{
    m_impl->engine->SetBackgroundStrategy(strategy);
}

void Selector::SetForegroundStrategy(const std::weak_ptr<IForegroundStrategy>& strategy)
{
    m_impl->engine->SetForegroundStrategy(strategy);
}

void Selector::SetPickingStrategy(const std::weak_ptr<IPickingStrategy>& strategy)
{
    m_impl->engine->SetPickingStrategy(strategy);
}

// The outcome is delivered through complete, at most once per call. On finish, observers get
// OnAreaSelected with the tag and the callback gets true; on cancel, the old rectangle is
// requested again and the callback gets false with a default Area. An empty callback is allowed.
void Selector::StartSelectArea(const std::function<void(bool, const Area&)>& callback, const QString& tag)
{
    m_impl->savedRect = m_impl->engine->GetSelectedArea().rect;
    SetVisible(true);
    SetFreeze(false, false);
    DesktopAreaSelector* engine = m_impl->engine.get();
    // Shared because complete is copied into both handlers before the connection handles exist;
    // each copy must see the same pair.
    auto connections = std::make_shared<std::pair<QMetaObject::Connection, QMetaObject::Connection>>();
    const auto complete = [this, callback, tag, connections](bool finished) {
        // Both handles are empty once one outcome has been handled, so a later call does nothing.
        if (!connections->first && !connections->second)
            return;
        // Disconnected before anyone is notified, so that an observer or the callback may start
        // another selection without this completion answering for it.
        QObject::disconnect(connections->first);
        QObject::disconnect(connections->second);
        connections->first = connections->second = QMetaObject::Connection();
        DesktopAreaSelector& engine = *m_impl->engine;
        if (finished)
        {
            const Area area = engine.GetSelectedArea();
            m_impl->areaObservers.PerformAll(&ISelectorObserver::OnAreaSelected, area, tag);
            // The area is read anew, so a change made by an observer in OnAreaSelected reaches the
            // callback.
            if (callback)
                callback(true, engine.GetSelectedArea());
            return;
        }
        // Restored ahead of the callback, so that a request made by the callback comes later and
        // is not overridden.
        engine.RequestArea(m_impl->savedRect, m_impl->defaultCorrector);
        if (callback)
            callback(false, Area());
    };
    // Direct connections run the completion inside the emit, before the engine goes on. Both are
    // in place before SelectNewArea, so even an outcome signalled during that call is caught.
    connections->first = QObject::connect(engine, &AbstractAreaSelector::SelectingFinished, engine,
                                          [complete] { complete(true); }, Qt::DirectConnection);
    connections->second = QObject::connect(engine, &AbstractAreaSelector::SelectingCanceled, engine,
                                           [complete] { complete(false); }, Qt::DirectConnection);
    engine->SelectNewArea();
}

void Selector::RequestArea(const QRect& rect)
{
    m_impl->engine->RequestArea(rect, m_impl->defaultCorrector);
}

void Selector::RequestAreaSize(const QSize& size)
{
    m_impl->engine->RequestAreaSize(size, m_impl->defaultCorrector);
}

void Selector::RequestAreaShift(const QPoint& offset)
{
    m_impl->engine->RequestAreaShift(offset, m_impl->defaultCorrector);
}

void Selector::RequestArea(const QRect& rect, const AreaCorrector& corrector)
{
    m_impl->engine->RequestArea(rect, corrector);
}

void Selector::RequestAreaSize(const QSize& size, const AreaCorrector& corrector)
{
    m_impl->engine->RequestAreaSize(size, corrector);
}

void Selector::RequestAreaShift(const QPoint& offset, const AreaCorrector& corrector)
{
    m_impl->engine->RequestAreaShift(offset, corrector);
}

Area Selector::GetSelectedArea() const
{
    return m_impl->engine->GetSelectedArea();
}

void Selector::SetPositioningStrategy(const std::weak_ptr<IPositioningStrategy>& strategy)
{
    m_impl->engine->SetPositioningStrategy(strategy);
}

// The scene takes ownership of an added item; null is ignored.
void Selector::AttachGraphicsItem(QGraphicsItem* item)
{
    if (item)
        GetScene()->addItem(item);
}

// Removing hands ownership back: the caller must delete the item afterwards or attach it again.
void Selector::DetachGraphicsItem(QGraphicsItem* item)
{
    if (item)
        GetScene()->removeItem(item);
}

QGraphicsScene* Selector::GetScene()
{
    return m_impl->engine->GetScene();
}

std::shared_ptr<DesktopCanvas::IPaintDevice> Selector::GetPaintDevice() const
{
    // The view doubles as the paint device: this is the same object that GetDesktopView returns.
    // Here get() unwraps NotNull and yields the shared pointer, not a bare one.
    return m_impl->desktopView.get();
}

std::shared_ptr<DesktopCanvas::IDesktopView> Selector::GetDesktopView() const
{
    return m_impl->desktopView.get();
}

// The selector keeps the ownership, so callers must not hold the reference beyond its life.
DesktopAreaSelector& Selector::GetEngine() const
{
    return *m_impl->engine;
}
}
