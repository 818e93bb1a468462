#pragma once

#include <QColor>
#include <QPushButton>

namespace Korvel::Gui
{
// A button through which the user chooses a colour: a click opens the colour chooser (the
// modal responder first) on the current colour, and a chosen colour becomes the button's colour
// and is announced with changedColor. A cancelled chooser changes nothing.
class RColorPicker : public QPushButton
{
    Q_OBJECT
public:
    explicit RColorPicker(QWidget* parent = nullptr);
    ~RColorPicker() override;

    // The colour the button holds; the default colour until one is set or chosen.
    QColor color() const;
    // Shows a colour without announcing it.
    void setColor(const QColor& color);
    // The colour held while no other has been set or chosen.
    void setDefaultColor(const QColor& color);
    QColor defaultColor() const;

signals:
    void changedColor(QColor color);

private:
    void ChooseColor();

    QColor m_color;
    QColor m_defaultColor = Qt::black;
};
}
