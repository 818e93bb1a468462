#pragma once

#include <QObject>
#include <QRegion>

class QWidget;

namespace Korvel::Util
{
// Translucent top-level windows without a compositing manager: X shows their transparent
// pixels black, so the helper cuts the window's shape (the X bounding shape) to the pixels it
// painted with alpha 91 or more, re-read from the window's backing store after paints (at most
// ten times a second). X clips input to that shape too. With a compositing manager the window
// keeps its full shape; the helper follows the manager coming and going. GUI thread only.
class AutoMaskHelper : public QObject
{
    Q_OBJECT
public:
    // The helper of `window` (a top-level widget), created on first use as its child.
    static AutoMaskHelper* Attach(QWidget* window);
    // Null when the window has none.
    static AutoMaskHelper* Find(const QWidget* window);

    // True while the window is being masked (no compositing manager runs).
    bool IsMasking() const;
    // An opaque window shows (and takes clicks on) its whole rectangle; its owner paints a
    // background of its own meanwhile. Switching back masks again after the next paint.
    void SetOpaque(bool opaque);
    bool IsOpaque() const;
    // Reads the backing store and applies the shape now.
    void UpdateNow();
    // The shape last applied (window coordinates, device pixels); the whole window when not masking.
    QRegion AppliedShape() const;

    // The pixels with at least this alpha belong to the shape.
    static constexpr int kAlphaThreshold = 91;

signals:
    void MaskingChanged(bool masking);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit AutoMaskHelper(QWidget* window);
    void OnCompositorChanged(bool running);
    void Schedule();
    void Apply(const QRegion& shape, bool whole);

    QWidget* m_window;
    bool m_masking = false;
    bool m_opaque = false;
    bool m_scheduled = false;
    qint64 m_lastUpdate = 0;
    QRegion m_shape;
};

// True when a compositing manager owns _NET_WM_CM_S<screen> (Qt's connection, GUI thread).
bool IsCompositingManagerRunning();
}
