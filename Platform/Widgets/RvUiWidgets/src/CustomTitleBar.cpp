/*
 * Replaces the window manager's frame with a title bar and resize strips that are children of the
 * window. ApplyToWidget changes the window's flags and creates the bar, which then watches the
 * window through an event filter. Changes of title, icon or state refresh the labels and buttons,
 * and changes of size or state lay out the bar, the strips and the window's margins again. Moving
 * and resizing are handed to the window system first; only moving has a fallback here.
 */
#include "RvUiWidgets/CustomTitleBar.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QToolButton>
#include <QWindow>

#include <algorithm>

namespace Korvel::Rv::UI
{
namespace
{
const char BAR_NAME[] = "customTitleBar";

enum class Glyph
{
    Minimize,
    Maximize,
    Restore,
    Close
};

// The buttons' pictures, drawn in the colour of the title so that they read on any bar.
QIcon GlyphIcon(Glyph glyph, const QColor& colour)
{
    // The glyph coordinates below are laid out for this 24 x 24 canvas.
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 2));
    switch (glyph)
    {
    case Glyph::Minimize:
        painter.drawLine(4, 12, 20, 12);
        break;
    case Glyph::Maximize:
        painter.drawRect(4, 4, 16, 16);
        break;
    case Glyph::Restore:
        painter.drawRect(4, 8, 12, 12);
        // The open line is the part of the rear window that the front square leaves visible.
        painter.drawPolyline(QPolygon({QPoint(8, 8), QPoint(8, 4), QPoint(20, 4), QPoint(20, 16), QPoint(16, 16)}));
        break;
    case Glyph::Close:
        painter.drawLine(5, 5, 19, 19);
        painter.drawLine(19, 5, 5, 19);
        break;
    }
    return QIcon(pixmap);
}

QToolButton* TitleButton(QWidget* parent, const char* name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoRaise(true);
    // A click on a title button leaves the keyboard focus in the window's contents.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// A strip of the border around the contents: a press there resizes the window on its edges.
class ResizeGrip : public QWidget
{
public:
    ResizeGrip(QWidget* window, Qt::Edges edges) : QWidget(window), m_edges(edges)
    {
        setObjectName(QStringLiteral("customTitleBarResizeGrip"));
        setCursor(CursorFor(edges));
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        // The native handle is null until the window has been created, and then the press does
        // nothing.
        if (QWindow* handle = window()->windowHandle())
            handle->startSystemResize(m_edges);
    }

private:
    static Qt::CursorShape CursorFor(Qt::Edges edges);
    Qt::Edges m_edges;
};

// The window's flags without the window manager's decorations. The hints for the title and its
// buttons go: the bar draws its own, and Qt drops FramelessWindowHint again from flags that ask
// for a customised frame with buttons (as the editor window's do).
Qt::WindowFlags FramelessFlags(Qt::WindowFlags flags)
{
    const Qt::WindowFlags decorations = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                        | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint
                                        | Qt::WindowContextHelpButtonHint | Qt::WindowFullscreenButtonHint;
    return (flags & ~decorations) | Qt::Window | Qt::FramelessWindowHint;
}

Qt::CursorShape ResizeGrip::CursorFor(Qt::Edges edges)
{
    // Corners are compared first as exact pairs, because the side tests below match on a single
    // flag and would give a corner a straight cursor.
    if (edges == (Qt::TopEdge | Qt::LeftEdge) || edges == (Qt::BottomEdge | Qt::RightEdge))
        return Qt::SizeFDiagCursor;
    if (edges == (Qt::TopEdge | Qt::RightEdge) || edges == (Qt::BottomEdge | Qt::LeftEdge))
        return Qt::SizeBDiagCursor;
    if (edges & (Qt::LeftEdge | Qt::RightEdge))
        return Qt::SizeHorCursor;
    if (edges & (Qt::TopEdge | Qt::BottomEdge))
        return Qt::SizeVerCursor;
    return Qt::ArrowCursor;
}
}

void CustomTitleBar::ApplyToWidget(QWidget* window)
{
    // A window that already has a bar is left alone, so a repeated call adds no second bar or
    // second set of grips.
    if (!window || Of(window))
        return;
    // setWindowFlags hides the window, so its visibility is read before and restored after the bar
    // exists.
    const bool shown = window->isVisible();
    window->setWindowFlags(FramelessFlags(window->windowFlags()));
    new CustomTitleBar(window);
    if (shown)
        window->show();
}

CustomTitleBar* CustomTitleBar::Of(const QWidget* window)
{
    // Only direct children count, so a bar that belongs to a widget nested in this window is not
    // mistaken for the window's own.
    return window ? window->findChild<CustomTitleBar*>(QLatin1String(BAR_NAME), Qt::FindDirectChildrenOnly) : nullptr;
}

// The window's margins are stored before the first UpdateGeometry enlarges them. Each update
// starts from these stored values, so the bar's height and the border are not added again and
// again.
CustomTitleBar::CustomTitleBar(QWidget* window)
    : QFrame(window)
    , m_window(window)
    , m_contentsMargins(window->contentsMargins())
    , m_icon(new QLabel(this))
    , m_title(new QLabel(this))
    , m_minimize(TitleButton(this, "customTitleBarMinimizeButton"))
    , m_maximize(TitleButton(this, "customTitleBarMaximizeButton"))
    , m_close(TitleButton(this, "customTitleBarCloseButton"))
{
    setObjectName(QLatin1String(BAR_NAME));
    m_icon->setObjectName("customTitleBarIcon");
    m_title->setObjectName("customTitleBarTitle");
    // The title names the open file: shown as written.
    m_title->setTextFormat(Qt::PlainText);
    // The title's own width is ignored in the layout, so a long title cannot force the window
    // wider.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Mouse events pass through the labels to the bar, so a press on the icon or title also starts
    // a move.
    for (QLabel* label : {m_icon, m_title})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(m_icon);
    row->addWidget(m_title, 1);
    row->addWidget(m_minimize);
    row->addWidget(m_maximize);
    row->addWidget(m_close);

    connect(m_minimize, &QToolButton::clicked, window, &QWidget::showMinimized);
    connect(m_maximize, &QToolButton::clicked, this, &CustomTitleBar::ToggleMaximized);
    connect(m_close, &QToolButton::clicked, window, &QWidget::close);

    // The order must match the rectangles in UpdateGeometry, which pairs grips and places by
    // index.
    for (const Qt::Edges edges : {Qt::Edges(Qt::LeftEdge), Qt::Edges(Qt::RightEdge), Qt::Edges(Qt::TopEdge),
                                  Qt::Edges(Qt::BottomEdge), Qt::TopEdge | Qt::LeftEdge, Qt::TopEdge | Qt::RightEdge,
                                  Qt::BottomEdge | Qt::LeftEdge, Qt::BottomEdge | Qt::RightEdge})
        m_grips.push_back(new ResizeGrip(window, edges));
    window->installEventFilter(this);
    UpdateFromWindow();
    UpdateGeometry();
    show();
}

bool CustomTitleBar::eventFilter(QObject* watched, QEvent* event)
{
    // Events of other objects are passed on. Those of the window are only observed: the base
    // result is returned, so the window still handles them itself.
    if (watched != m_window)
        return QFrame::eventFilter(watched, event);
    switch (event->type())
    {
    case QEvent::Resize:
    case QEvent::Show:
        UpdateGeometry();
        break;
    case QEvent::WindowTitleChange:
    case QEvent::WindowIconChange:
    // A change of state affects both parts: the maximise button's picture and tooltip, and the
    // border, which disappears when maximised.
    case QEvent::WindowStateChange:
        UpdateFromWindow();
        UpdateGeometry();
        break;
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}

void CustomTitleBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QFrame::mousePressEvent(event);
    QWindow* handle = m_window->windowHandle();
    if (handle && handle->startSystemMove())
        return;
    // No window manager to ask: the bar moves the window itself.
    m_dragging = !m_window->isMaximized();
    // The offset from the window's corner to the pointer stays fixed during the drag. A press at
    // (250, 130) on a window at (200, 120) stores (50, 10); moving to (300, 140) then puts the
    // window at (250, 130).
    m_dragOffset = event->globalPos() - m_window->frameGeometry().topLeft();
}

void CustomTitleBar::mouseMoveEvent(QMouseEvent* event)
{
    // The button state is checked as well, so a release that never reached the bar does not leave
    // the window following the pointer.
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        m_window->move(event->globalPos() - m_dragOffset);
    QFrame::mouseMoveEvent(event);
}

void CustomTitleBar::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    QFrame::mouseReleaseEvent(event);
}

void CustomTitleBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        ToggleMaximized();
}

void CustomTitleBar::ToggleMaximized()
{
    if (m_window->isMaximized())
        m_window->showNormal();
    else
        m_window->showMaximized();
}

void CustomTitleBar::UpdateFromWindow()
{
    m_title->setText(m_window->windowTitle());
    const QIcon icon = m_window->windowIcon();
    m_icon->setPixmap(icon.isNull() ? QPixmap() : icon.pixmap(16, 16));
    // A hidden label takes no room in the row, so without an icon the title moves to the left.
    m_icon->setVisible(!icon.isNull());
    const bool maximized = m_window->isMaximized();
    // Polishing applies the style to the label first, so that the palette read next holds the
    // colour the title is really drawn in.
    m_title->ensurePolished();
    const QColor ink = m_title->palette().color(QPalette::WindowText);
    m_minimize->setIcon(GlyphIcon(Glyph::Minimize, ink));
    m_maximize->setIcon(GlyphIcon(maximized ? Glyph::Restore : Glyph::Maximize, ink));
    m_close->setIcon(GlyphIcon(Glyph::Close, ink));
    m_minimize->setToolTip(QCoreApplication::translate("CustomTitleBar", "Minimize"));
    m_maximize->setToolTip(maximized ? QCoreApplication::translate("CustomTitleBar", "Restore")
                                     : QCoreApplication::translate("CustomTitleBar", "Maximize"));
    m_close->setToolTip(QCoreApplication::translate("CustomTitleBar", "Close"));
}

// The bar over the top of the window; the contents keep their own margins below it and inside
// the resize border (none while maximised).
void CustomTitleBar::UpdateGeometry()
{
    const int border = (m_window->isMaximized() || m_window->isFullScreen()) ? 0 : RESIZE_BORDER;
    // As an example, a border of 5, a bar 30 high and own margins of 2 give 7 left, 37 top, 7
    // right and 7 bottom.
    const QMargins margins = m_contentsMargins + QMargins(border, border + HEIGHT, border, border);
    // Margins are set only when they differ, so an ordinary resize does not trigger another layout
    // through them.
    if (m_window->contentsMargins() != margins)
        m_window->setContentsMargins(margins);
    const int width = m_window->width();
    const int height = m_window->height();
    // The width is held at zero or more for a window narrower than its two borders.
    setGeometry(border, border, std::max(0, width - 2 * border), HEIGHT);
    raise();
    // Four sides, then four corners. With a border of 5 in a 400 x 300 window, the left strip is 5
    // x 290 from (0, 5) and the last corner sits at (395, 295), so sides and corners do not
    // overlap.
    const QRect places[] = {{0, border, border, height - 2 * border},
                            {width - border, border, border, height - 2 * border},
                            {border, 0, width - 2 * border, border},
                            {border, height - border, width - 2 * border, border},
                            {0, 0, border, border},
                            {width - border, 0, border, border},
                            {0, height - border, border, border},
                            {width - border, height - border, border, border}};
    for (std::size_t i = 0; i < m_grips.size(); ++i)
    {
        m_grips[i]->setGeometry(places[i]);
        m_grips[i]->setVisible(border > 0);
        // The grips go above the bar and the contents, or those would take the press.
        m_grips[i]->raise();
    }
}
}
