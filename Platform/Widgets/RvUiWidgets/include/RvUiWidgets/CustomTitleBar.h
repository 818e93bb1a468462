#pragma once

#include <QFrame>
#include <QMargins>
#include <QPoint>

#include <vector>

class QLabel;
class QToolButton;

namespace Korvel::Rv::UI
{
// The application's own title bar for a top-level window: the window becomes frameless and the bar
// sits along its top edge with the window's icon, its title (as written, never markup) and the
// minimise, maximise/restore and close buttons. Dragging the bar moves the window, a double click
// maximises or restores it, and the thin border around the contents resizes it; moving and
// resizing go through the window manager (Qt's system move and resize), with a plain move where
// the window manager cannot. The bar follows the window's title, icon and state. GUI thread only.
class CustomTitleBar : public QFrame
{
    Q_OBJECT
public:
    // Gives `window` a bar of its own (a second call, or a null window, does nothing). Call it
    // before the window is shown; a shown window is shown again with its new frame.
    static void ApplyToWidget(QWidget* window);
    // The bar `window` got from ApplyToWidget, or null.
    static CustomTitleBar* Of(const QWidget* window);

    static constexpr int HEIGHT = 30;
    static constexpr int RESIZE_BORDER = 4;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    explicit CustomTitleBar(QWidget* window);

    void ToggleMaximized();
    void UpdateFromWindow();
    void UpdateGeometry();

    QWidget* m_window;
    QMargins m_contentsMargins;
    QLabel* m_icon;
    QLabel* m_title;
    QToolButton* m_minimize;
    QToolButton* m_maximize;
    QToolButton* m_close;
    // The strips of the resize border: four sides, then four corners.
    std::vector<QWidget*> m_grips;
    // The press point within the window while the bar moves it by itself.
    QPoint m_dragOffset;
    bool m_dragging = false;
};
}
