/*
 * Filters the shortcut events of a button shown through a graphics proxy. It looks for the focused
 * text item in the proxy's scene and, if that can be edited, takes its focus away in place of the
 * click.
 */
#include "TextEditingEscape.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsTextItem>

namespace Korvel::Rv::UI
{
namespace
{
// Null without a proxy or scene, or when the focus is not on an editable text.
QGraphicsTextItem* TextBeingTyped(const QWidget& widget)
{
    const QGraphicsProxyWidget* proxy = widget.window()->graphicsProxyWidget();
    QGraphicsScene* scene = proxy ? proxy->scene() : nullptr;
    if (!scene)
        return nullptr;
    auto* text = dynamic_cast<QGraphicsTextItem*>(scene->focusItem());
    return text && (text->textInteractionFlags() & Qt::TextEditable) ? text : nullptr;
}
}

TextEditingEscape::TextEditingEscape(QAbstractButton* button)
    : QObject(button)
    , m_button(button)
{
    button->installEventFilter(this);
}

TextEditingEscape::~TextEditingEscape() = default;

bool TextEditingEscape::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_button && event->type() == QEvent::Shortcut)
    {
        if (QGraphicsTextItem* text = TextBeingTyped(*m_button))
        {
            // Losing the focus ends the box's editing and keeps what was typed.
            text->clearFocus();
            // The event ends here, so the button does not see it.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
}
