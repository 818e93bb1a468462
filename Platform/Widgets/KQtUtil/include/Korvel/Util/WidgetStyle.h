#pragma once

#include <QString>

class QWidget;

namespace Korvel::Util
{
// Sets the dynamic property (by default "SubStyle") that the style sheet selects on, then
// re-applies the style to the widget (unpolish, polish, update). Null widgets are ignored.
void ApplyWidgetStyle(QWidget* widget, const QString& value, const char* property = "SubStyle");

// The property's value as text; empty for a null widget or an unset property.
QString GetWidgetStyle(const QWidget* widget, const char* property = "SubStyle");

// Focus rectangles are a macOS feature; nothing to do here.
void RemoveMacFocusBorder(QWidget* widget);
}
