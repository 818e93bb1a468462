/*
 * Helpers for styling, layouts and labels tied to buttons. Property changes end in repolishWidget,
 * because Qt does not re-evaluate style sheet selectors when a dynamic property changes. The
 * binder for labels works as an event filter on both widgets, passing clicks one way and state the
 * other.
 */
#include "KorvelWidget/WidgetUtil.h"

#include "KorvelWidget/LayoutController.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>

namespace
{
// Forwards a left click on the label to the button and mirrors the button's state.
class LabelButtonBinder : public QObject
{
public:
    // Being a child of the label, the binder goes away with it. The button may go first, which is
    // why it is held in a QPointer and tested before use.
    LabelButtonBinder(QLabel* label, QAbstractButton* button)
        : QObject(label)
        , m_label(label)
        , m_button(button)
    {
        label->installEventFilter(this);
        button->installEventFilter(this);
        // Takes over the present state, as the filter only hears of later changes.
        Mirror();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_label && event->type() == QEvent::MouseButtonRelease && m_button)
        {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // As with a button, a release outside the label does not count as a click.
            if (mouse->button() == Qt::LeftButton && m_label->rect().contains(mouse->pos()) && m_button->isEnabled())
            {
                m_button->click();
                // The release is used up here and does not reach the label.
                return true;
            }
        }
        else if (watched == m_button)
        {
            switch (event->type())
            {
            case QEvent::EnabledChange:
            // These two arrive even while the parent is hidden, unlike plain show and hide events.
            case QEvent::ShowToParent:
            case QEvent::HideToParent:
                Mirror();
                break;
            default:
                break;
            }
        }
        return false;
    }

private:
    void Mirror()
    {
        if (!m_button || !m_label)
            return;
        m_label->setEnabled(m_button->isEnabled());
        // Asks for isHidden because a button in a window not yet shown is not visible either, and
        // the label would be hidden along with it.
        m_label->setVisible(!m_button->isHidden());
    }

    QPointer<QLabel> m_label;
    QPointer<QAbstractButton> m_button;
};
}

namespace Util
{
void repolishWidget(QWidget* widget)
{
    if (!widget)
        return;
    QStyle* style = widget->style();
    style->unpolish(widget);
    style->polish(widget);
    widget->update();
}

void repolishWidgetRecursive(QWidget* widget)
{
    if (!widget)
        return;
    repolishWidget(widget);
    // findChildren already returns descendants at every depth, so the plain repolish is enough for
    // each.
    for (QWidget* child : widget->findChildren<QWidget*>())
        repolishWidget(child);
}

void applyProperty(QWidget* widget, const char* name, const QVariant& value)
{
    if (!widget || !name)
        return;
    // An unchanged value skips the re-polish, which makes repeated calls cheap.
    if (widget->property(name) == value)
        return;
    widget->setProperty(name, value);
    repolishWidget(widget);
}

void applyStyleHint(QWidget* widget, const QString& hint)
{
    applyProperty(widget, "styleHint", hint);
}

QWidget* installLayoutController(QWidget* widget)
{
    if (!widget)
        return nullptr;
    for (QObject* child : widget->children())
    {
        // Looks at direct children only, so a controller installed on a nested widget is not
        // mistaken for this one's.
        if (auto* controller = qobject_cast<LayoutController*>(child))
            return controller;
    }
    return new LayoutController(widget);
}

QWidget* createSpacer(QWidget* parent, const QString& name)
{
    auto* spacer = new QWidget(parent);
    spacer->setObjectName(name);
    return spacer;
}

void bindWidgets(QLabel* label, QAbstractButton* button)
{
    if (!label || !button)
        return;
    // Not stored anywhere, as the label owns it.
    new LabelButtonBinder(label, button);
}

void clearLayout(QLayout* layout)
{
    if (!layout)
        return;
    // Taking index 0 moves the rest up, so the loop runs until the layout is empty.
    while (QLayoutItem* item = layout->takeAt(0))
    {
        if (QLayout* nested = item->layout())
        {
            clearLayout(nested);
            // A nested layout is its own layout item, so deleting both would free it twice; hence
            // the continue.
            delete nested;
            continue;
        }
        // Frees only the item, which does not own its widget.
        delete item;
    }
}
}
