/*
 * Grabs screen images that leave out the desktop canvas. When the plain taker cannot leave out
 * application windows itself and a view was given, PrepareScreenshot hides the canvas, takes a
 * snapshot and starts a timer; at its timeout EndHiding takes another snapshot and shows the
 * canvas again, provided its user is still the same. TakeScreenshot goes through whichever taker
 * the constructor settled on, and ResetScreenshot drops the snapshot.
 */
#include "AreaSelector/ScreenshotTakerBelowCanvas.h"

#include "DesktopCanvas/IDesktopView.h"
#include "DesktopCanvas/IUser.h"

#include "Korvel/NotNull.h"
#include "ScreenshotTaker/ScreenshotTaker.h"
#include "ScreenshotTaker/SnapshotableScreenshotTaker.h"

#include <QTimer>

namespace Korvel::Rv::Service::AreaSelector
{
namespace
{
constexpr int kHidingMs = 250;
}

struct ScreenshotTakerBelowCanvas::Impl
{
    Impl(const std::shared_ptr<DesktopCanvas::IDesktopView>& view, const std::shared_ptr<IScreenshotTaker>& taker)
        : view(view)
        , taker(taker)
    {
    }

    ~Impl() { timer.stop(); }

    // The canvas comes back only to the user it was hidden for: not once that user has let it
    // go or another has taken it meanwhile.
    void EndHiding()
    {
        const std::shared_ptr<DesktopCanvas::IUser> user = hiddenFor.lock();
        if (!user || view->GetUser() != user)
            return;
        // The snapshot has to come before the show, or the canvas could be in it.
        snapshot->TakeSnapshot();
        view->ShowActivated();
    }

    std::shared_ptr<DesktopCanvas::IDesktopView> view;
    Korvel::NotNull<std::shared_ptr<IScreenshotTaker>> taker;
    // The same object as taker in snapshot mode, null otherwise.
    std::shared_ptr<ISnapshotable> snapshot;
    std::weak_ptr<DesktopCanvas::IUser> hiddenFor;
    QTimer timer;
};

ScreenshotTakerBelowCanvas::ScreenshotTakerBelowCanvas(const std::shared_ptr<DesktopCanvas::IDesktopView>& view)
    : m_impl(new Impl(view, std::make_shared<ScreenshotTaker>()))
{
    if (m_impl->taker->CanTakeScreenshotWithoutAppWindows() || !view)
        return;
    // The wrapper needs the plain taker, so it is built before taker is replaced.
    auto snapshotable = std::make_shared<SnapshotableScreenshotTaker>(m_impl->taker.get());
    m_impl->taker = std::shared_ptr<IScreenshotTaker>(snapshotable);
    m_impl->snapshot = snapshotable;
    m_impl->timer.setSingleShot(true);
    m_impl->timer.setInterval(kHidingMs);
    Impl* d = m_impl.get();
    QObject::connect(&m_impl->timer, &QTimer::timeout, [d] { d->EndHiding(); });
}

ScreenshotTakerBelowCanvas::ScreenshotTakerBelowCanvas(const std::shared_ptr<IScreenshotTaker>& taker)
    : m_impl(new Impl(nullptr, taker))
{
}

ScreenshotTakerBelowCanvas::~ScreenshotTakerBelowCanvas() = default;

QImage ScreenshotTakerBelowCanvas::TakeScreenshot(const QRect& rect) const
{
    return m_impl->taker->TakeScreenshot(rect);
}

bool ScreenshotTakerBelowCanvas::CanTakeScreenshotWithoutAppWindows() const
{
    return true;
}

void ScreenshotTakerBelowCanvas::PrepareScreenshot()
{
    if (!IsSnapshotMode())
        return;
    // Noted before the canvas is hidden; EndHiding compares it with the user found 250 ms later.
    m_impl->hiddenFor = m_impl->view->GetUser();
    m_impl->view->Hide();
    m_impl->snapshot->TakeSnapshot();
    // A repeated call within the 250 ms restarts the wait.
    m_impl->timer.start();
}

void ScreenshotTakerBelowCanvas::ResetScreenshot()
{
    if (IsSnapshotMode())
        m_impl->snapshot->DeleteSnapshot();
}

bool ScreenshotTakerBelowCanvas::IsSnapshotMode() const
{
    return m_impl->snapshot && m_impl->view;
}
}
