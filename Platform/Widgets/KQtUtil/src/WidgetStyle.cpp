/*
 * Keeps a style value in a widget property and repolishes the widget after a change, because style
 * sheet rules that select by property are not evaluated again by themselves.
 */
#include "Korvel/Util/WidgetStyle.h"

#include "KorvelWidget/WidgetUtil.h"

#include <QVariant>
#include <QWidget>

namespace Korvel::Util
{
void ApplyWidgetStyle(QWidget* widget, const QString& value, const char* property)
{
    if (!widget || !property)
        return;
    widget->setProperty(property, value);
    ::Util::repolishWidget(widget);
}

QString GetWidgetStyle(const QWidget* widget, const char* property)
{
    if (!widget || !property)
        return QString();
    return widget->property(property).toString();
}

void RemoveMacFocusBorder(QWidget*)
{
}
}
