#pragma once

#include <QColor>
#include <QPushButton>

namespace Korvel::Rv
{
// A button that shows a colour and lets the user choose another with the colour chooser.
// Without the alpha channel enabled the chooser offers no alpha and the colour keeps its alpha;
// with it, the alpha is limited to the maximum alpha (0 to 1).
class ColorButton : public QPushButton
{
    Q_OBJECT
public:
    explicit ColorButton(QWidget* parent = nullptr);
    ~ColorButton() override;

    QColor Color() const;
    // Emits ColorChanged when the colour (after the alpha limit) differs from the current one.
    void SetColor(const QColor& color);
    void SetAlphaEnabled(bool enabled);
    void SetMaximumAlpha(double alpha);

    QSize sizeHint() const override;

Q_SIGNALS:
    void ColorChanged(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ChooseColor();
    QColor Limited(const QColor& color) const;

    QColor m_color = Qt::black;
    bool m_alphaEnabled = false;
    double m_maximumAlpha = 1.0;
};
}
