/*
 * Lays out two labels inside a push button and lets them take part in its size. Both text setters
 * end in updateGeometry, which makes the surrounding layout ask for the size hints again.
 */
#include "RvUiWidgets/ButtonWithLabels.h"

#include <QBoxLayout>
#include <QLabel>

namespace Korvel::Rv::UI
{
namespace
{
QLabel* MakeLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}
}

ButtonWithLabels::ButtonWithLabels(Qt::Orientation orientation, QWidget* parent)
    : QPushButton(parent)
    , m_layout(new QBoxLayout(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this))
    , m_textLabel(MakeLabel(this))
    , m_hotkeyLabel(MakeLabel(this))
{
    m_layout->addWidget(m_textLabel);
    // The stretch takes the spare room, pushing the hotkey to the far edge.
    m_layout->addStretch();
    m_layout->addWidget(m_hotkeyLabel);
    // Matches the rule in SetHotkeyText, as the label starts without text.
    m_hotkeyLabel->hide();
}

ButtonWithLabels::~ButtonWithLabels() = default;

void ButtonWithLabels::SetLabelText(const QString& text)
{
    m_textLabel->setText(text);
    updateGeometry();
}

void ButtonWithLabels::SetHotkeyText(const QString& text)
{
    m_hotkeyLabel->setText(text);
    // A hidden label takes no room in the layout.
    m_hotkeyLabel->setVisible(!text.isEmpty());
    updateGeometry();
}

QLabel* ButtonWithLabels::GetTextLabel() const
{
    return m_textLabel;
}

QLabel* ButtonWithLabels::GetHotkeyLabel() const
{
    return m_hotkeyLabel;
}

QSize ButtonWithLabels::sizeHint() const
{
    // The labels, not the button's own (empty) text, decide the size.
    return QPushButton::sizeHint().expandedTo(m_layout->sizeHint());
}

QSize ButtonWithLabels::minimumSizeHint() const
{
    // Keeps a layout from squeezing the button below what its labels need.
    return QPushButton::minimumSizeHint().expandedTo(m_layout->minimumSize());
}
}
