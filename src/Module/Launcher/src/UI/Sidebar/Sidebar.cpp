/*
 * Runs the sidebar's window: it restores the stored place, connects the buttons and turns mouse
 * events into drags, with the state held in Impl. The event filter passes presses on child widgets
 * to the window's own mouse handlers, so a drag can begin on a button. Once the cursor has moved
 * far enough the window follows it, and the release snaps it to the nearest edge. While the window
 * is shown, a timer ends a drag whose release did not arrive. The new place is written to the
 * settings by state changes and by the destructor, not by the drag itself.
 */
#include "Korvel/Rv/UI/Sidebar.h"

#include "SidebarImpl.h"

#include "ActionsController/ActionsController.h"
#include "Korvel/Util/WindowUtils.h"
#include "RvUiMenu/CommonActions.h"
#include "UtilUI/MaskController.h"
#include "UtilUI/WindowHelpers.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

namespace Korvel::Rv::UI
{
namespace
{
// A cursor movement shorter than this (Manhattan length) does not start a drag.
constexpr int DRAG_START_DISTANCE = 8;
// A lost release is noticed after about this long, since the timer is a coarse one.
constexpr int DRAG_WATCHDOG_MS = 300;

bool IsVisibleState(SidebarUiState state)
{
    return state == Maximized || state == Compacted;
}
}

Sidebar::Sidebar(const std::shared_ptr<ActionsController::ActionsController>& actionsController,
                 const std::shared_ptr<IApplicationSettingsManager>& settingsManager,
                 const std::shared_ptr<Korvel::App::ICustomizationManager>& customization, QWidget* parent)
    : QMainWindow(parent)
    , m_impl(new Impl(this, actionsController, settingsManager, customization))
{
    hide();
    setObjectName(QStringLiteral("Sidebar"));
    setWindowTitle(objectName());
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    Korvel::Rv::UI::Util::AttachAutoMaskHelper(this);
    // Not one of the user's documents: the tray stands for it, not the taskbar.
    Korvel::Util::SetSkipsTaskbarAndPager(this);
    // The style sheet's sizes rule, not the minimum size of the buttons' layouts.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);

    Impl* impl = m_impl.operator->();
    Sidebar::UI* ui = impl->ui.get();
    // repaint() draws at once, where update() would wait for the event loop and could merge
    // several animation steps into one.
    connect(&impl->geometryAnimation, &QPropertyAnimation::valueChanged, this, [this] { repaint(); });
    connect(ui->tailButton, &QPushButton::clicked, this, [impl] { impl->OnTailButtonClicked(); });
    connect(ui->settingsButton, &QPushButton::clicked, this, [impl] {
        if (QAction* preferences =
                impl->actionsController->GetActionById(Korvel::Rv::UI::Action::ACTION_PREFERENCES))
            preferences->activate(QAction::Trigger);
    });
    connect(ui->closeButton, &QPushButton::clicked, this, [this] { emit CloseRequest(CloseButtonClicked); });
    connect(ui->recordButton, &QPushButton::clicked, this, &Sidebar::OpenCaptureModuleRequest);
    connect(ui->screenshotButton, &QPushButton::clicked, this, &Sidebar::OpenScreenshotModuleRequest);
    connect(ui->plusButton, &QPushButton::clicked, this, &Sidebar::AddFeaturesRequested);
    connect(ui->openLibraryButton, &QPushButton::clicked, this, &Sidebar::OpenEditorModuleRequest);
    connect(&impl->geometryAnimation, &QPropertyAnimation::stateChanged, this,
            [impl](QAbstractAnimation::State newState, QAbstractAnimation::State oldState) {
                impl->OnAnimationStateChanged(newState, oldState);
            });
    connect(&impl->geometryAnimation, &QPropertyAnimation::finished, this, [impl] { impl->OnAnimationFinished(); });

    ensurePolished();
    resize(1, 1);

    // The search is recursive, so nested buttons are included. A widget created after this loop
    // would not be watched.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);

    // The stored edge is built before the position is restored. It then counts as the current
    // edge, which NearestEdge prefers when two distances are equal.
    const ScreenEdge storedEdge = impl->settings.GetSidebarScreenEdge();
    if (storedEdge != NoEdge)
        impl->BuildSidebarForEdge(storedEdge);

    // screenAt() returns null when the stored point lies on no screen, for instance after a
    // monitor was unplugged; the default place is used then.
    const QPoint storedPosition = impl->settings.GetSidebarPosition();
    const QScreen* storedScreen = QGuiApplication::screenAt(storedPosition);

    impl->uiState = impl->settings.GetSidebarUiState();
    if (IsVisibleState(impl->uiState))
    {
        // The window is not at its stored position yet, so the nearest edge would be judged from
        // the wrong place. It serves just when no edge was stored.
        const ScreenEdge edge = impl->screenEdge != NoEdge ? impl->screenEdge : impl->GetNearestScreenEdge();
        impl->ResizeToTargetRect(edge, impl->uiState, false);
        impl->ApplySidebarStyles(edge, impl->uiState);
    }

    if (storedScreen)
        move(storedPosition);
    else
        impl->MoveSidebarToDefault();

    // With the position restored the edge is measured afresh, because the screen area or the Dock
    // may differ from when the place was stored. TargetSize gives a Hidden sidebar its full size,
    // so the rectangle is usable in that state too.
    const ScreenEdge edge = impl->GetNearestScreenEdge();
    impl->BuildSidebarForEdge(edge);
    setGeometry(impl->GetTargetRect(edge, impl->uiState, pos()));

    setFocusPolicy(Qt::ClickFocus);
    impl->Retranslate();

    // Adding the actions to the window lets their shortcuts work while it is active.
    for (const QString& id : {Korvel::Rv::UI::Action::ACTION_PREFERENCES, Korvel::Rv::UI::Action::ACTION_QUIT})
    {
        if (QAction* action = impl->actionsController->GetActionById(id))
            addAction(action);
    }
}

Sidebar::~Sidebar()
{
    // stop() leaves the window where the animation had brought it. That position is then stored
    // for the constructor to read at the next start.
    m_impl->geometryAnimation.stop();
    m_impl->StorePlacement();
}

SidebarUiState Sidebar::GetUiState() const
{
    return m_impl->uiState;
}

ScreenEdge Sidebar::GetScreenEdge() const
{
    return m_impl->screenEdge;
}

void Sidebar::SetUiState(SidebarUiState state)
{
    if (IsVisibleState(state))
    {
        // The window is shown while uiState still holds the old state, so a Snap() from showEvent
        // uses the old size and the resize below starts from there.
        Korvel::Rv::UI::Util::ShowRaisedWindow(this);
        m_impl->uiState = state;
        const ScreenEdge edge = m_impl->GetNearestScreenEdge();
        m_impl->ResizeToTargetRect(edge, state, true);
        m_impl->ApplySidebarStyles(edge, state);
    }
    else if (state == Hidden)
    {
        m_impl->uiState = Hidden;
        Korvel::Rv::UI::Util::HideWindow(this);
    }
    m_impl->StorePlacement();
}

void Sidebar::UpdateTextGlobalHotkeyTakeScreenshot(const QString& text)
{
    m_impl->ui->UpdateTextGlobalHotkeyTakeScreenshot(text);
}

void Sidebar::UpdateTextGlobalHotkeyStartStopCapture(const QString& text)
{
    m_impl->ui->UpdateTextGlobalHotkeyStartStopCapture(text);
}

// Returning true keeps an event from the child, false lets it through. The handlers called here
// work with global coordinates, so it does not matter that the event's local position is relative
// to the child.
bool Sidebar::eventFilter(QObject* watched, QEvent* event)
{
    auto* child = qobject_cast<QWidget*>(watched);
    if (!child || child == this)
        return false;
    switch (event->type())
    {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: // a quick second press is a press too
        mousePressEvent(static_cast<QMouseEvent*>(event));
        // mousePressEvent has accepted the event; that mark is taken back, because the child is
        // still to receive the press for a normal click.
        event->ignore();
        return false;
    case QEvent::MouseMove:
        // Without a press the moves belong to the child. After one they are withheld even below
        // the drag distance, and the hover mark is cleared so that the child is not drawn as
        // hovered.
        if (!m_impl->isPressed)
            return false;
        child->setAttribute(Qt::WA_UnderMouse, false);
        mouseMoveEvent(static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseButtonRelease:
        // After a drag the button does not get the release, so dropping the sidebar does not count
        // as a click on it.
        if (m_impl->isDragging)
        {
            child->setAttribute(Qt::WA_UnderMouse, false);
            // The pressed button must not stay drawn down when its release is taken away.
            if (auto* button = qobject_cast<QAbstractButton*>(child))
                button->setDown(false);
            setFocus(Qt::OtherFocusReason);
            mouseReleaseEvent(static_cast<QMouseEvent*>(event));
            return true;
        }
        // A click without a drag: the press ends here, so that later moves reach the children.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            m_impl->isPressed = false;
        return false;
    default:
        return false;
    }
}

void Sidebar::timerEvent(QTimerEvent*)
{
    // Anything other than the left button alone ends the drag, so holding a second button down as
    // well does so too.
    if (m_impl->isDragging && QGuiApplication::mouseButtons() != Qt::LeftButton)
    {
        m_impl->isDragging = false;
        m_impl->Snap();
    }
}

void Sidebar::mousePressEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    m_impl->isPressed = true;
    // Keeps the cursor's distance from the window's corner: a press at (510, 300) on a window at
    // (500, 100) gives (10, 200). When the cursor reaches (600, 320), the window goes to (590,
    // 120).
    m_impl->pressOffset = event->globalPos() - frameGeometry().topLeft();
    event->accept();
}

void Sidebar::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || !m_impl->isPressed)
        return;
    const QPoint position = event->globalPos() - m_impl->pressOffset;
    // 3 right and 4 down make 7 and are ignored; 4 and 4 make 8 and start the drag. Once it runs
    // the test is skipped, so the window follows small moves as well.
    if (!m_impl->isDragging && (position - pos()).manhattanLength() < DRAG_START_DISTANCE)
    {
        event->ignore();
        return;
    }
    move(position);
    event->accept();
    m_impl->isDragging = true;
}

void Sidebar::mouseReleaseEvent(QMouseEvent* event)
{
    m_impl->isPressed = false;
    if (m_impl->isDragging)
    {
        m_impl->isDragging = false;
        m_impl->Snap();
        event->ignore();
        return;
    }
    event->accept();
}

// The window does not close itself: the event is refused and the signal leaves the decision to its
// receiver, with a reason that tells it from a click on the close button.
void Sidebar::closeEvent(QCloseEvent* event)
{
    event->ignore();
    emit CloseRequest(WindowCloseEvent);
}

void Sidebar::showEvent(QShowEvent* event)
{
    // Two show events without a hide between them would otherwise leave the first timer running
    // with its id lost.
    if (m_impl->timerId != -1)
        killTimer(m_impl->timerId);
    m_impl->timerId = startTimer(DRAG_WATCHDOG_MS, Qt::CoarseTimer);
    QMainWindow::showEvent(event);
    m_impl->Snap();
}

void Sidebar::hideEvent(QHideEvent* event)
{
    m_impl->isPressed = false;
    if (m_impl->timerId != -1)
    {
        killTimer(m_impl->timerId);
        m_impl->timerId = -1;
    }
    // Hiding ends a drag here, because the timer that watches for a lost release has just been
    // stopped.
    if (m_impl->isDragging)
    {
        m_impl->isDragging = false;
        m_impl->Snap();
    }
    QMainWindow::hideEvent(event);
}

void Sidebar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_impl->Retranslate();
    QMainWindow::changeEvent(event);
}
}
