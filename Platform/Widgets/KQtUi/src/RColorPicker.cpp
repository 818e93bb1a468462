#include "Korvel/Gui/RColorPicker.h"

#include "RvUiWidgets/ModalChoosers.h"

#include <QPointer>

namespace Korvel::Gui
{
RColorPicker::RColorPicker(QWidget* parent) : QPushButton(parent)
{
    connect(this, &QAbstractButton::clicked, this, &RColorPicker::ChooseColor);
}

RColorPicker::~RColorPicker() = default;

QColor RColorPicker::color() const
{
    return m_color.isValid() ? m_color : m_defaultColor;
}

void RColorPicker::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void RColorPicker::setDefaultColor(const QColor& color)
{
    m_defaultColor = color;
    update();
}

QColor RColorPicker::defaultColor() const
{
    return m_defaultColor;
}

void RColorPicker::ChooseColor()
{
    // The chooser runs a loop of its own: the button may be gone when it returns.
    QPointer<RColorPicker> self(this);
    const QColor chosen = Rv::UI::ChooseColor(color(), window(), tr("Select color"), false);
    if (!self || !chosen.isValid())
        return;
    setColor(chosen);
    emit changedColor(chosen);
}
}
