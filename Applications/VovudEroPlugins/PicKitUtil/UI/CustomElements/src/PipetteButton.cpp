#include <Korvel/VovudEro/PicKitUtil/PipetteButton.h>

#include "PipetteColour.h"
#include "PipetteSwatch.h"

#include <Korvel/Util/AutoMask.h>

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include <memory>
#include <vector>

namespace Korvel::Gui
{
namespace
{
// Fill of every screen window while a compositing manager shows it see-through.
const QColor overlay(0, 0, 0, 1);
const char* const PIPETTE_TOOLTIP = QT_TRANSLATE_NOOP("Korvel::Gui::PipetteButton", "Pipette");

std::vector<QRect> ScreenRects()
{
    std::vector<QRect> rects;
    for (const QScreen* screen : QGuiApplication::screens())
        rects.push_back(screen->geometry());
    return rects;
}

// Closes a palette that may belong to someone else: a closed child of a hidden widget, or a
// window, counts to Qt as the application's last window, and its host would quit.
void CloseWithoutQuitting(QWidget& palette)
{
    const bool quits = palette.testAttribute(Qt::WA_QuitOnClose);
    palette.setAttribute(Qt::WA_QuitOnClose, false);
    palette.close();
    palette.setAttribute(Qt::WA_QuitOnClose, quits);
}

// The index in QGuiApplication::screens() of the screen holding the point; the primary screen's
// when none does.
int ScreenIndexAt(const QPoint& point)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screens.indexOf(screen);
}
}

AbstractFloatingPalette::AbstractFloatingPalette(QWidget* parent) : QWidget(parent)
{
    hide();
}

void AbstractFloatingPalette::SetColor(const QColor&)
{
}

int AbstractFloatingPalette::GetPlacement() const
{
    return m_placement;
}

void AbstractFloatingPalette::SetPlacement(int placement)
{
    m_placement = placement;
}

struct PipetteButton::Impl
{
    enum Result
    {
        picked = 0,
        cancelled
    };

    // A parentless window over one screen that catches the mouse and the keyboard during a pick.
    // With a compositing manager it is black at alpha 1, so the desktop shows through; without one
    // X cannot show it see-through, and it shows the still of its screen taken when the pick began.
    class ScreenWidget : public QWidget
    {
    public:
        ScreenWidget(Impl* impl, QWidget*, const QRect& geometry) : m_impl(impl)
        {
            setWindowFlags(Qt::FramelessWindowHint | Qt::BypassWindowManagerHint | Qt::WindowStaysOnTopHint);
            setAttribute(Qt::WA_TranslucentBackground);
            setAttribute(Qt::WA_MouseTracking);
            // Closing the last of them at the end of a pick must not quit a host whose own
            // windows are hidden.
            setAttribute(Qt::WA_QuitOnClose, false);
            setGeometry(geometry);
        }

        // The pick's owner is going away; events still on their way do nothing.
        void Detach() { m_impl = nullptr; }

        void SetStill(const QImage& still)
        {
            m_still = still;
            update();
        }
        const QImage& Still() const { return m_still; }

    protected:
        void mouseMoveEvent(QMouseEvent* event) override
        {
            if (m_impl)
                m_impl->Update(event->globalPos());
        }
        // The pointer may have moved on before the window came up under it: it enters without a move.
        void enterEvent(QEvent*) override
        {
            if (m_impl)
                m_impl->Update(QCursor::pos());
        }
        void mouseReleaseEvent(QMouseEvent* event) override
        {
            if (!m_impl)
                return;
            m_impl->Update(event->globalPos());
            m_impl->Stop(picked);
        }
        void keyPressEvent(QKeyEvent* event) override
        {
            if (m_impl && event->key() == Qt::Key_Escape)
                m_impl->Stop(cancelled);
        }
        void paintEvent(QPaintEvent*) override
        {
            QPainter painter(this);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            if (m_still.isNull())
                painter.fillRect(rect(), overlay);
            else
                painter.drawImage(rect(), m_still);
        }
        void closeEvent(QCloseEvent* event) override
        {
            QWidget::closeEvent(event);
            // A window closed by Stop itself finds the pick over already.
            if (m_impl && m_impl->active)
                m_impl->Stop(cancelled);
        }

    private:
        Impl* m_impl;
        QImage m_still;
    };

    explicit Impl(PipetteButton* owner) : button(owner), palette(new Pipette::SwatchPalette(owner))
    {
        MakeScreenWindows();
    }

    ~Impl()
    {
        for (const auto& window : windows)
            window->Detach();
    }

    void MakeScreenWindows()
    {
        for (const auto& window : windows)
            window->Detach();
        windows.clear();
        for (const QRect& rect : ScreenRects())
        {
            windows.emplace_back(new ScreenWidget(this, button, rect));
            windows.back()->setCursor(cursor);
        }
    }

    // The windows were made for other screens than those present now (a monitor came or went).
    bool ScreensChanged() const
    {
        const std::vector<QRect> rects = ScreenRects();
        if (rects.size() != windows.size())
            return true;
        for (std::size_t i = 0; i < rects.size(); ++i)
            if (windows[i]->geometry() != rects[i])
                return true;
        return false;
    }

    void Start()
    {
        if (ScreensChanged())
            MakeScreenWindows();
        active = true;
        keyboardWindow = nullptr;
        colour = QColor();
        // Without a compositing manager the windows cannot be see-through: they show, and the
        // pick reads, a still of each screen taken now, before they cover it.
        stills = !Util::IsCompositingManagerRunning();
        for (const auto& window : windows)
            window->SetStill(stills && grabber ? grabber->TakeScreenshot(window->geometry()) : QImage());
        Update(QCursor::pos());
    }

    void Update(const QPoint& globalPos)
    {
        if (!active)
            return;
        const int index = ScreenIndexAt(globalPos);
        // A screen that came after the windows were made has none: nothing to show or read there.
        if (index < 0 || index >= static_cast<int>(windows.size()))
            return;
        ScreenWidget* window = windows[static_cast<std::size_t>(index)].get();
        const QPixmap cursorPicture = cursor.pixmap();
        const QRect paletteBefore = palette && palette->isVisible() ? palette->geometry() : QRect();
        if (palette)
        {
            const QPoint place = Pipette::PalettePosition(globalPos, cursorPicture.size(), palette->size(),
                                                          palette->GetPlacement(), window->geometry());
            // A host's palette inside another widget is placed in its parent's coordinates; a
            // window (the default one is) in the screen's.
            palette->move(palette->isWindow() || !palette->parentWidget() ? place
                                                                          : palette->parentWidget()->mapFromGlobal(place));
            if (palette->isHidden())
            {
                for (const auto& each : windows)
                    each->show();
                palette->show();
            }
        }
        else if (window->isHidden())
        {
            for (const auto& each : windows)
                each->show();
        }
        // The window under the cursor takes the keyboard, with the preview above it. Done when the
        // cursor comes to another screen only: every restacking makes a compositing manager
        // repaint the screens.
        if (window != keyboardWindow)
        {
            window->activateWindow();
            window->raise();
            window->grabKeyboard();
            keyboardWindow = window;
            if (palette)
                palette->raise();
        }

        colour = Grab(*window, globalPos, paletteBefore);
        if (palette)
            palette->SetColor(colour);
    }

    // `paletteBefore`: where the palette was shown before this move (the screen may still show it there).
    QColor Grab(const ScreenWidget& window, const QPoint& globalPos, const QRect& paletteBefore) const
    {
        if (stills)
        {
            const QImage& still = window.Still();
            const QPoint local = globalPos - window.geometry().topLeft();
            if (!still.rect().contains(local))
                return colour;
            return Pipette::PickedColour(still.pixel(local), false);
        }
        if (!grabber)
            return colour;
        const QRect point(globalPos, QSize(1, 1));
        // The compositing manager shows the desktop through the see-through windows: the pixel as
        // shown is one read, no composing. Where the palette covers the point, or did until this
        // move, only a grab that leaves this program's windows out sees past it.
        const bool paletteThere = paletteBefore.contains(globalPos) ||
                                  (palette && palette->isVisible() && palette->geometry().contains(globalPos));
        const bool throughOverlay = !paletteThere || !grabber->CanTakeScreenshotWithoutAppWindows();
        const QImage pixel = throughOverlay ? grabber->TakeScreenAsShown(point) : grabber->TakeScreenshot(point);
        if (pixel.isNull())
            return colour;
        return Pipette::PickedColour(pixel.pixel(0, 0), throughOverlay);
    }

    void Stop(Result result)
    {
        active = false;
        // Whoever hears of the end may delete the button, and this with it.
        const QColor pickedColour = colour;
        const QPointer<PipetteButton> owner = button;
        if (palette)
            CloseWithoutQuitting(*palette);
        for (const auto& window : windows)
        {
            window->releaseKeyboard();
            window->close();
            window->SetStill(QImage());
        }
        if (owner)
            owner->setChecked(false);
        if (result == picked && pickedColour.isValid() && owner)
            emit owner->colorPicked(pickedColour);
    }

    void SetCursor(const QCursor& newCursor)
    {
        cursor = newCursor;
        for (const auto& window : windows)
            window->setCursor(cursor);
    }

    QColor colour;
    QPointer<PipetteButton> button;
    QPointer<AbstractFloatingPalette> palette;
    // A window may be in one of its own event handlers when the button goes: it is deleted later.
    struct LaterDeleter
    {
        void operator()(ScreenWidget* window) const
        {
            window->hide();
            window->deleteLater();
        }
    };
    std::vector<std::unique_ptr<ScreenWidget, LaterDeleter>> windows;
    QCursor cursor;
    bool active = false;
    bool stills = false;
    // The screen window that holds the keyboard during the pick.
    QPointer<QWidget> keyboardWindow;
    // The host's; none: nothing is read, shown or picked.
    std::shared_ptr<const IScreenGrabber> grabber;
};

PipetteButton::PipetteButton(QWidget* parent)
    : QToolButton(parent)
    , m_impl(new Impl(this))
{
    setToolTip(tr(PIPETTE_TOOLTIP));
    setCheckable(true);
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        if (on)
            m_impl->Start();
    });
    connect(this, &PipetteButton::cursorChanged, this, [this] {
        const QPixmap picture(m_cursorPath);
        m_impl->SetCursor(QCursor(picture, 1, picture.height() - 1));
    });
}

PipetteButton::~PipetteButton() = default;

QString PipetteButton::GetCursor() const
{
    return m_cursorPath;
}

void PipetteButton::SetCursor(const QString& path)
{
    if (path == m_cursorPath)
        return;
    m_cursorPath = path;
    emit cursorChanged();
}

void PipetteButton::SetScreenGrabber(std::shared_ptr<const IScreenGrabber> grabber)
{
    m_impl->grabber = std::move(grabber);
}

void PipetteButton::SetFloatingPalette(QPointer<AbstractFloatingPalette> palette)
{
    m_impl->palette = std::move(palette);
}

void PipetteButton::Discard()
{
    if (m_impl->active)
        m_impl->Stop(Impl::cancelled);
}

bool PipetteButton::IsPicking() const
{
    return m_impl->active;
}

void PipetteButton::changeEvent(QEvent* event)
{
    QToolButton::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        setToolTip(tr(PIPETTE_TOOLTIP));
}
}
