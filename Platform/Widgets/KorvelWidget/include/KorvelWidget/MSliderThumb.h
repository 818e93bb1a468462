#pragma once

#include <QAbstractButton>

class MMagnet;
class MSlider;

// One handle on an MSlider: a checkable button with a value of its own, kept inside its own
// limits, placed by the slider over the pixel of that value. Dragging it with the mouse moves
// it (snapping to thumbs whose magnets pull it); an arrow key or the wheel on it emits `stepped`
// and leaves the move to whoever listens. The main thumb of a slider mirrors the slider's value.
class MSliderThumb : public QAbstractButton
{
    Q_OBJECT
public:
    enum Flag
    {
        KeyMoving = 0x1,    // arrow keys on the thumb emit stepped
        WheelMoving = 0x2,  // the mouse wheel over the thumb emits stepped
        Interactive = 0x4,  // takes mouse presses at all; else clicks fall through to the slider
        Focusable = 0x8,    // takes the keyboard focus when clicked
        ShowsValueTip = 0x10 // shows its value as a tool tip while dragged
    };

    MSliderThumb(const QString& name, MSlider* slider);
    ~MSliderThumb() override;

    MSlider* slider() const;
    int value() const;
    int minimum() const;
    int maximum() const;
    void setValue(int value);
    void setMinimum(int minimum);
    void setMaximum(int maximum);

    MMagnet* magnet() const;

    QString styleName() const;
    void setStyleName(const QString& styleName);
    void repolish();

    void setFlag(Flag flag, bool on);
    bool testFlag(Flag flag) const;

    // The thumb this one stuck to during the current drag, or null.
    const MSliderThumb* snappedTo() const;
    void setSnappedTo(const MSliderThumb* thumb);

    QSize sizeHint() const override;

signals:
    void valueChanged(int value);
    void dragStarted();
    void stepped(int delta);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool isMain() const;
    void applyFlags();

    MSlider* m_slider;
    MMagnet* m_magnet;
    int m_value = 0;
    int m_minimum = 0;
    int m_maximum = 0;
    int m_flags = KeyMoving | WheelMoving | Interactive | Focusable | ShowsValueTip;
    int m_grabOffset = 0;
    bool m_dragging = false;
    const MSliderThumb* m_snappedTo = nullptr;
};
