#pragma once

#include <QColor>
#include <QPen>
#include <QWidget>

namespace Korvel::Rv::Module::Capturing::UI
{
// A ring with a progress arc that runs clockwise from the top over the part still to go. Its
// look comes from the style sheet (qproperty-circleRadius and the rest).
class CircularProgressBar : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double circleRadius MEMBER m_circleRadius)
    Q_PROPERTY(QColor rearCircleColor MEMBER m_rearCircleColor)
    Q_PROPERTY(int rearCirclePenWidth MEMBER m_rearCirclePenWidth)
    Q_PROPERTY(QColor progressLineColor MEMBER m_progressLineColor)
    Q_PROPERTY(int progressLinePenWidth MEMBER m_progressLinePenWidth)
    Q_PROPERTY(Qt::PenCapStyle progressLinePenCapStyle MEMBER m_progressLinePenCapStyle)
public:
    explicit CircularProgressBar(QWidget* parent);
    ~CircularProgressBar() override;

    // Sets the maximum without repainting.
    void SetMaxValue(int maximum);
    void SetCurrentValue(int value);
    int GetMaxValue() const;
    double GetCurrentValue() const;
    // The arc's span in sixteenths of a degree (negative: clockwise); 0 while the maximum is 0.
    int GetProgressSpan() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_circleRadius = 0;
    QColor m_rearCircleColor;
    int m_rearCirclePenWidth = 0;
    QColor m_progressLineColor;
    int m_progressLinePenWidth = 0;
    Qt::PenCapStyle m_progressLinePenCapStyle = Qt::FlatCap;
    int m_maximum = 0;
    double m_current = 0;
    QPen m_rearPen;
    QPen m_progressPen;
};
}
