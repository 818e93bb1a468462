/*
 * Keeps one window per screen in step with the screens, the current user and the keyboard focus.
 * The constructor and the screen signals lead to InitGeometry(), which replaces the views,
 * recomputes the regions and pushes the settings stored in Impl through the public setters.
 * SetUser() fits the user's scene to the desktop and hands it to the views. Activate() notes who
 * had the keyboard and Hide() gives it back; in between a timer retakes it when no one has it. The
 * primary screen's view leads the list: point mapping falls back on it, and raising and focusing
 * reach it last.
 */
#include "DesktopCanvas/DesktopView.h"

#include "DesktopCanvas/IUser.h"
#include "DesktopCanvas/ScreenView.h"
#include "RectMapping.h"

#include "Korvel/Util/WindowUtils.h"
#include "UtilUI/DisposeOf.h"
#include "UtilUI/WindowHelpers.h"

#include <QGraphicsScene>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <utility>

#include <glog/logging.h>

namespace Korvel::Rv::Service::DesktopCanvas
{
namespace
{
// Start value of the minimum searches; the caller gets it back unchanged when no view matches.
constexpr double kNoMinScale = 1000000.0;
// How often the canvas looks whether a window that took its keyboard has gone.
constexpr int kKeyboardWatchMs = 100;

QRect GlobalRect(const ScreenView* view)
{
    return Korvel::Util::GetGlobalWidgetRect(*view);
}

template <class MapRectFunction>
QRegion MapRegion(const QRegion& region, MapRectFunction map)
{
    // setRects() takes the rectangles as they come, without sorting or merging them. The map must
    // therefore keep them disjoint and in the region's order, as a plain shift does.
    QVector<QRect> rects;
    for (const QRect& rect : region)
        rects.append(map(rect));
    QRegion result;
    result.setRects(rects.constData(), rects.size());
    return result;
}
}

struct DesktopView::Impl
{
    explicit Impl(DesktopView* view)
        : owner(view)
    {
        keyboardWatch.setInterval(kKeyboardWatchMs);
        keyboardWatch.setTimerType(Qt::CoarseTimer);
        QObject::connect(&keyboardWatch, &QTimer::timeout, owner, [this] { TakeTheKeyboardBackFromNoOne(); });
    }

    ~Impl()
    {
        // The screen slots capture this Impl, so they are cut here rather than left to the owner's
        // QObject destructor, which runs only after Impl has gone.
        RemoveSubViews();
        for (const QMetaObject::Connection& connection : screenConnections)
            QObject::disconnect(connection);
    }

    void RemoveSubViews()
    {
        for (ScreenView* view : views)
        {
            // Hiding a visible view runs its hideEvent(), which stops its timer and lets go of the
            // pointer. The scene belongs to the user, so it is detached before the view is
            // disposed of.
            view->hide();
            view->setScene(nullptr);
            Korvel::Rv::UI::Util::DisposeOf(view);
        }
        views.clear();
    }

    void CallInitGeometry()
    {
        // Each call queues a rebuild of its own, so several signals in a row cause several
        // rebuilds. Only a removed screen skips the delay, and its view goes at once.
        QTimer::singleShot(100, owner, [this] { InitGeometry(); });
    }

    void InitGeometry()
    {
        RemoveSubViews();
        globalRegion = QRegion();
        sceneRegion = QRegion();
        // Without this each rebuild would add another set of connections for the screens that
        // stayed, and one change would then queue several rebuilds.
        for (const QMetaObject::Connection& connection : screenConnections)
            QObject::disconnect(connection);
        screenConnections.clear();

        const QScreen* primary = QGuiApplication::primaryScreen();
        for (QScreen* screen : QGuiApplication::screens())
        {
            auto* view = new ScreenView(screen, nullptr);
            if (screen == primary)
                views.prepend(view);
            else
                views.append(view);
            globalRegion += screen->geometry();
            sceneRegion += view->MapGlobalToScene(screen->geometry());
            screenConnections.append(
                QObject::connect(screen, &QScreen::geometryChanged, owner, [this] { CallInitGeometry(); }));
            screenConnections.append(
                QObject::connect(screen, &QScreen::orientationChanged, owner, [this] { CallInitGeometry(); }));
        }
        int number = 1;
        for (ScreenView* view : views)
        {
            view->setObjectName(QStringLiteral("ScreenView_%1").arg(number++));
            // Needs the finished region, hence the second loop: a view uses it to move mouse
            // positions just past the whole desktop back onto it.
            view->SetGlobalDesktopRegion(globalRegion);
        }
        // The rectangle can cover points on no screen. With 1920x1080 at (0, 0) and 1280x1024 at
        // (1920, 0) it is 3200x1080, including a 1280x56 strip under the second screen that the
        // region leaves out.
        globalBoundingRect = globalRegion.boundingRect();
        sceneBoundingRect = sceneRegion.boundingRect();

        // The new views know none of the settings yet. Showing them again does not activate them,
        // and for a hidden canvas this runs Hide(), which also clears keyboardWanted.
        owner->SetVisible(visible);
        owner->SetTransparentForMouseEvents(transparentForMouseEvents);
        owner->SetStaysAboveOnTop(staysAboveOnTop);
        owner->SetDefaultCursor(defaultCursor);

        std::shared_ptr<IUser> current = user.lock();
        if (!current)
            return;
        if (QGraphicsScene* scene = current->GetScene())
            scene->setSceneRect(SceneRect());
        for (ScreenView* view : views)
            view->SetUser(current);
        // Comes last, when the views already show the scene, and after each rebuild even if the
        // rectangle is the same as before.
        current->OnGeometryChanged();
    }

    // The scene's rectangle: the screens with a margin of the largest scale factor.
    QRectF SceneRect() const
    {
        // One 1920x1080 screen at the origin with scale factor 1.5 gives (-1.5, -1.5) and
        // 1923x1083, which toAlignedRect() widens to (-2, -2) and 1924x1084.
        const double s = owner->GetMaxScaleFactor();
        const QRect r = sceneBoundingRect;
        return QRectF(QRectF(r.x() - s, r.y() - s, r.width() + 2 * s, r.height() + 2 * s).toAlignedRect());
    }

    bool IsOneOfTheViews(WId window) const
    {
        // internalWinId() only reads the id, where winId() would create a native window. A view
        // without one reports 0, which the test for a null window keeps from matching.
        return window && std::any_of(views.begin(), views.end(),
                                     [window](const ScreenView* view) { return view->internalWinId() == window; });
    }

    // A view that has the keyboard when it is unmapped leaves the focus to the root window, and a
    // window manager then gives it to a window of its choice whenever it gets to it: also after
    // the canvas has come up again and taken the keyboard, and the keys typed then go to that
    // window. So the keyboard goes back to the window that had it before, while the views are
    // still there.
    void GiveTheKeyboardBack()
    {
        // Emptied as it is read, so one activation gives the focus back at most once. If a window
        // other than the views has the keyboard by now, it keeps it.
        const Korvel::Util::InputFocus before = std::exchange(focusBefore, {});
        if (before.window && IsOneOfTheViews(Korvel::Util::InputFocusNow().window))
            Korvel::Util::GiveFocusBackNow(before);
    }

    void FocusTheViews()
    {
        // Backwards, so that of three views the third is focused first and the primary screen's
        // last, which leaves the keyboard with that one.
        for (auto it = views.rbegin(); it != views.rend(); ++it)
        {
            (*it)->activateWindow();
            // The views bypass the window manager and are viewable as soon as the server maps
            // them, but Qt sends their activation only once its event loop has handled the map.
            // Keys typed before then go to the window that had the focus (openbox's own, or the
            // root window and so the window under the pointer, which the views let through): the
            // keyboard is given to them at once instead.
            Korvel::Util::FocusUnmanagedWindowNow(*it);
        }
    }

    // Another window took the keyboard from the canvas (a window that came up in front, a
    // window of ours): the views bypass the window manager, which never gives the focus back to
    // them when that window goes, so that the keys (Escape) would reach no one. While the canvas
    // wants the keyboard and has lost it, it looks for that.
    void WatchTheKeyboard()
    {
        // Activate() calls this before Qt has reported the views active, so the timer may start
        // although nothing was lost. The focusWindowChanged signal that follows calls this again
        // and stops it.
        const bool lost =
            keyboardWanted && visible
            && std::none_of(views.begin(), views.end(), [](const ScreenView* view) { return view->isActiveWindow(); });
        if (!lost)
            keyboardWatch.stop();
        else if (!keyboardWatch.isActive())
            keyboardWatch.start();
    }

    // Takes the keyboard back once no one has it; a window that still has it keeps it.
    void TakeTheKeyboardBackFromNoOne()
    {
        if (!keyboardWanted || !visible)
        {
            keyboardWatch.stop();
            return;
        }
        // The timer keeps running here and asks again on the next tick.
        if (!Korvel::Util::IsFocusWithNoOne(Korvel::Util::InputFocusNow()))
            return;
        LOG(INFO) << "the window that had taken the keyboard from the canvas has gone; the canvas takes it back";
        keyboardWatch.stop();
        FocusTheViews();
    }

    DesktopView* owner;
    QList<ScreenView*> views;
    // Weak, so the canvas does not keep its user alive. Once the user is destroyed, GetUser()
    // returns null and a rebuild leaves the new views without a scene.
    std::weak_ptr<IUser> user;
    QRegion globalRegion;
    QRegion sceneRegion;
    QRect globalBoundingRect;
    QRect sceneBoundingRect;
    QCursor defaultCursor = QCursor(Qt::ArrowCursor);
    // What was last asked for, kept apart from the views' own state so that a rebuild can show or
    // hide the new ones alike.
    bool visible = false;
    bool transparentForMouseEvents = true;
    bool staysAboveOnTop = false;
    QList<QMetaObject::Connection> screenConnections;
    // Who had the keyboard when the canvas took it.
    Korvel::Util::InputFocus focusBefore;
    // From Activate() until Hide(): the canvas wants the keyboard.
    bool keyboardWanted = false;
    QTimer keyboardWatch;
};

DesktopView::DesktopView()
    : m_impl(new Impl(this))
{
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (application)
    {
        connect(application, &QGuiApplication::primaryScreenChanged, this, [this] { m_impl->CallInitGeometry(); });
        connect(application, &QGuiApplication::screenRemoved, this, [this] { m_impl->InitGeometry(); });
        connect(application, &QGuiApplication::screenAdded, this, [this] { m_impl->CallInitGeometry(); });
        connect(application, &QGuiApplication::focusWindowChanged, this, [this] { m_impl->WatchTheKeyboard(); });
    }
    // Not done in Impl's constructor, because InitGeometry() calls the owner's setters, and these
    // need m_impl to be set.
    m_impl->InitGeometry();
}

DesktopView::~DesktopView() = default;

QList<ScreenView*> DesktopView::GetSubViews() const
{
    // The list is a copy, but its views are disposed of at the next rebuild: do not keep the
    // pointers across a screen change.
    return m_impl->views;
}

std::list<QRect> DesktopView::GetSubViewSceneRects() const
{
    std::list<QRect> rects;
    for (const ScreenView* view : m_impl->views)
        rects.push_back(view->MapGlobalToScene(GlobalRect(view)));
    return rects;
}

std::list<QRect> DesktopView::GetSubViewGlobalRects() const
{
    std::list<QRect> rects;
    for (const ScreenView* view : m_impl->views)
        rects.push_back(GlobalRect(view));
    return rects;
}

QCursor DesktopView::GetDefaultCursor() const
{
    return m_impl->defaultCursor;
}

void DesktopView::SetDefaultCursor(const QCursor& cursor)
{
    m_impl->defaultCursor = cursor;
    for (ScreenView* view : m_impl->views)
        view->setCursor(cursor);
}

void DesktopView::SetTransparentForMouseEvents(bool transparent)
{
    m_impl->transparentForMouseEvents = transparent;
    for (ScreenView* view : m_impl->views)
        view->SetTransparentForMouseEvents(transparent);
}

void DesktopView::SetStaysAboveOnTop(bool staysAbove)
{
    m_impl->staysAboveOnTop = staysAbove;
    for (ScreenView* view : m_impl->views)
    {
        if (staysAbove)
            Korvel::Rv::UI::Util::AttachStaysOnTopHelper(view, false);
        else
            Korvel::Rv::UI::Util::DetachStaysOnTopHelper(view, false);
    }
}

std::shared_ptr<IUser> DesktopView::GetUser() const
{
    return m_impl->user.lock();
}

void DesktopView::SetUser(const std::shared_ptr<IUser>& user)
{
    const std::shared_ptr<IUser> current = m_impl->user.lock();
    const bool same = current && current == user;
    // A new user starts from the defaults, not from what the last one set, so it must apply its
    // own settings after this call. Setting the same user again keeps them, and the views still
    // fetch its scene anew.
    if (!same && (current || user))
    {
        m_impl->user = user;
        SetTransparentForMouseEvents(true);
        SetStaysAboveOnTop(false);
        SetDefaultCursor(QCursor(Qt::ArrowCursor));
    }
    bool notify = false;
    if (user)
        if (QGraphicsScene* scene = user->GetScene())
        {
            // Set before the views get the scene, since each one then centres on its part of it
            // and the scene rectangle bounds how far a view can scroll.
            const QRectF rect = m_impl->SceneRect();
            if (rect != scene->sceneRect())
            {
                scene->setSceneRect(rect);
                notify = true;
            }
        }
    for (ScreenView* view : m_impl->views)
        view->SetUser(user);
    if (notify)
        user->OnGeometryChanged();
}

void DesktopView::Show()
{
    m_impl->visible = true;
    for (ScreenView* view : m_impl->views)
        Korvel::Rv::UI::Util::ShowWindow(view);
}

void DesktopView::Hide()
{
    // repaint() draws at once, unlike update(). After AbstractUser::Deactivate() has taken the
    // scene away, the windows are thus drawn empty before they are hidden.
    for (ScreenView* view : m_impl->views)
        view->repaint();
    // Cleared before the focus moves: the focus change calls WatchTheKeyboard(), which would
    // otherwise take it for a loss and start the timer again.
    m_impl->visible = false;
    m_impl->keyboardWanted = false;
    m_impl->keyboardWatch.stop();
    m_impl->GiveTheKeyboardBack();
    for (ScreenView* view : m_impl->views)
        Korvel::Rv::UI::Util::HideWindow(view);
}

void DesktopView::SetVisible(bool visible)
{
    if (visible)
        Show();
    else
        Hide();
}

bool DesktopView::IsVisible() const
{
    // Asks the first view itself, so without screens this is false even after Show().
    return !m_impl->views.isEmpty() && m_impl->views.first()->isVisible();
}

void DesktopView::Raise()
{
    for (auto it = m_impl->views.rbegin(); it != m_impl->views.rend(); ++it)
        (*it)->raise();
}

void DesktopView::Activate()
{
    // Read before the views take the focus. If a view already has it, the earlier record stays, so
    // a second Activate() does not forget the window to return to.
    const Korvel::Util::InputFocus focus = Korvel::Util::InputFocusNow();
    if (focus.window && !m_impl->IsOneOfTheViews(focus.window))
        m_impl->focusBefore = focus;
    m_impl->keyboardWanted = true;
    m_impl->FocusTheViews();
    m_impl->WatchTheKeyboard();
}

bool DesktopView::IsActive() const
{
    // Qt learns of an activation through its event loop, so this can still be false right after
    // Activate().
    return std::any_of(m_impl->views.begin(), m_impl->views.end(),
                       [](const ScreenView* view) { return view->isActiveWindow(); });
}

void DesktopView::ShowActivated()
{
    // The views must be mapped before they can take the keyboard, so Activate() comes last.
    Show();
    Raise();
    Activate();
}

QRegion DesktopView::GetSceneBoundingRegion() const
{
    return m_impl->sceneRegion;
}

QRegion DesktopView::GetGlobalBoundingRegion() const
{
    return m_impl->globalRegion;
}

QRect DesktopView::GetSceneBoundingRect() const
{
    return m_impl->sceneBoundingRect;
}

QRect DesktopView::GetGlobalBoundingRect() const
{
    return m_impl->globalBoundingRect;
}

QPoint DesktopView::MapGlobalToScene(const QPoint& point) const
{
    const QList<ScreenView*>& views = m_impl->views;
    if (views.isEmpty())
        return QPoint(0, 0);
    for (const ScreenView* view : views)
        if (GlobalRect(view).contains(point))
            return view->MapGlobalToScene(point);
    // A point on no screen is mapped as if the first view reached that far.
    return views.first()->MapGlobalToScene(point);
}

QRect DesktopView::MapGlobalToScene(const QRect& rect) const
{
    // The corners may be mapped by different views. For a rectangle filling a lone 1920x1080
    // screen, the second corner (1920, 1080) is on no view and takes the fallback; the result
    // still ends at (1919, 1079).
    return MapRectCorners(rect, [this](const QPoint& point) { return MapGlobalToScene(point); });
}

QRegion DesktopView::MapGlobalToScene(const QRegion& region) const
{
    return MapRegion(region, [this](const QRect& rect) { return MapGlobalToScene(rect); });
}

QPoint DesktopView::MapSceneToGlobal(const QPoint& point) const
{
    const QList<ScreenView*>& views = m_impl->views;
    if (views.isEmpty())
        return QPoint(0, 0);
    for (const ScreenView* view : views)
    {
        // The view that owns a scene point is found by trial: its own mapping must land inside its
        // own window.
        const QPoint global = view->MapGlobalFromScene(point);
        if (GlobalRect(view).contains(global))
            return global;
    }
    return views.first()->MapGlobalFromScene(point);
}

QRect DesktopView::MapSceneToGlobal(const QRect& rect) const
{
    return MapRectCorners(rect, [this](const QPoint& point) { return MapSceneToGlobal(point); });
}

QRegion DesktopView::MapSceneToGlobal(const QRegion& region) const
{
    return MapRegion(region, [this](const QRect& rect) { return MapSceneToGlobal(rect); });
}

void DesktopView::Update()
{
    for (ScreenView* view : m_impl->views)
        view->update();
}

void DesktopView::UpdateScene(const QRegion& region)
{
    for (ScreenView* view : m_impl->views)
    {
        // Each view gets the whole region in its own coordinates; Qt clips what lies outside the
        // widget.
        QRegion dirty;
        for (const QRect& rect : region)
            dirty += QRegion(view->mapFromScene(QRectF(rect)), Qt::OddEvenFill);
        view->update(dirty);
    }
}

void DesktopView::UpdateGlobal(const QRegion& region)
{
    for (ScreenView* view : m_impl->views)
    {
        QRegion dirty;
        for (const QRect& rect : region)
            dirty += Korvel::Util::GetWidgetRect(*view, rect);
        view->update(dirty);
    }
}

double DesktopView::GetScaleFactor(const QPoint& point) const
{
    for (const ScreenView* view : m_impl->views)
        if (GlobalRect(view).contains(point))
            return view->GetScaleFactor();
    return 1.0;
}

double DesktopView::GetMaxScaleFactor(const QRect& rect) const
{
    // Stays 0.0 when the rectangle touches no view, so check before dividing by it.
    double scale = 0.0;
    for (const ScreenView* view : m_impl->views)
        if (GlobalRect(view).intersects(rect))
            scale = std::max(scale, view->GetScaleFactor());
    return scale;
}

double DesktopView::GetMinScaleFactor(const QRect& rect) const
{
    double scale = kNoMinScale;
    for (const ScreenView* view : m_impl->views)
        if (GlobalRect(view).intersects(rect))
            scale = std::min(scale, view->GetScaleFactor());
    return scale;
}

double DesktopView::GetMaxScaleFactor() const
{
    // Without views this is 0.0, and SceneRect() then adds no margin.
    double scale = 0.0;
    for (const ScreenView* view : m_impl->views)
        scale = std::max(scale, view->GetScaleFactor());
    return scale;
}

double DesktopView::GetMinScaleFactor() const
{
    double scale = kNoMinScale;
    for (const ScreenView* view : m_impl->views)
        scale = std::min(scale, view->GetScaleFactor());
    return scale;
}
}
