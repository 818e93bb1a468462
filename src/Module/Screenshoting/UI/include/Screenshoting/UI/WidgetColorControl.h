#pragma once

#include <RvUiWidgets/ButtonWithPopUpContainer.h>

#include <QColor>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace Korvel::Rv::UI
{
// A widget that shows a colour.
class IColorControl
{
public:
    virtual ~IColorControl() = default;
    virtual QColor GetColor() const = 0;
    virtual void SetColor(const QColor& color) = 0;
};

// Paints a filled circle of its colour at the left end of the widget (centre h/2, h/2 for the
// height h; the radius is h/2 unless one of 0 or more is set), then the widget itself on top.
template <class T>
class WidgetColorControl : public T, public IColorControl
{
public:
    explicit WidgetColorControl(QWidget* parent = nullptr)
        : T(parent)
    {
    }

    QColor GetColor() const override { return m_color; }

    void SetColor(const QColor& color) override
    {
        m_color = color;
        T::update();
    }

    double GetColorRadius() const { return m_radius; }

    void SetColorRadius(double radius)
    {
        m_radius = radius;
        T::update();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        {
            QPainter painter(this);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            const double half = T::height() / 2.0;
            const double radius = m_radius >= 0 ? m_radius : half;
            painter.setPen(Qt::NoPen);
            painter.setBrush(m_color);
            painter.drawEllipse(QRectF(half - radius, half - radius, 2 * radius, 2 * radius));
        }
        T::paintEvent(event);
    }

private:
    QColor m_color = Qt::red;
    double m_radius = -1.0;
};

// A palette swatch.
class ColorButton : public WidgetColorControl<QToolButton>
{
    Q_OBJECT
    Q_PROPERTY(double colorRadius READ GetColorRadius WRITE SetColorRadius)
public:
    explicit ColorButton(QWidget* parent = nullptr);
    ~ColorButton() override;
};

// The button that shows the drawing colour and opens the palette.
class ColorSettingsButton : public WidgetColorControl<ButtonWithPopUpContainer>
{
    Q_OBJECT
    Q_PROPERTY(double colorRadius READ GetColorRadius WRITE SetColorRadius)
public:
    explicit ColorSettingsButton(QWidget* parent = nullptr);
    ~ColorSettingsButton() override;
};
}
