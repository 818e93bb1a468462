/*
 * A hidden child widget that carries spacing and margins for its owner's layout. Each setter
 * stores its value and then has apply push the whole set, where a negative value means that the
 * layout keeps its own.
 */
#include "KorvelWidget/LayoutController.h"

#include <QLayout>

LayoutController::LayoutController(QWidget* owner)
    : QWidget(owner)
{
    setObjectName(QStringLiteral("layoutController"));
    setAttribute(Qt::WA_DontShowOnScreen);
    hide();
}

LayoutController::~LayoutController() = default;

void LayoutController::setSpacing(int value)
{
    m_spacing = value;
    apply();
}

void LayoutController::setLeftMargin(int value)
{
    m_left = value;
    apply();
}

void LayoutController::setTopMargin(int value)
{
    m_top = value;
    apply();
}

void LayoutController::setRightMargin(int value)
{
    m_right = value;
    apply();
}

void LayoutController::setBottomMargin(int value)
{
    m_bottom = value;
    apply();
}

void LayoutController::apply()
{
    QWidget* owner = parentWidget();
    QLayout* layout = owner ? owner->layout() : nullptr;
    // Without a layout the values are only stored; they reach a layout installed later at the next
    // setter call.
    if (!layout)
        return;
    if (m_spacing >= 0)
        layout->setSpacing(m_spacing);
    // Starts from the current margins so that sides with a negative value stay as they are.
    QMargins margins = layout->contentsMargins();
    if (m_left >= 0)
        margins.setLeft(m_left);
    if (m_top >= 0)
        margins.setTop(m_top);
    if (m_right >= 0)
        margins.setRight(m_right);
    if (m_bottom >= 0)
        margins.setBottom(m_bottom);
    layout->setContentsMargins(margins);
}
