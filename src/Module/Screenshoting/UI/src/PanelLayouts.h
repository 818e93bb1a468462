#pragma once

#include <QLayout>
#include <QString>
#include <QWidget>

namespace Korvel::Rv::UI
{
// A widget of the panels with its object name.
template <class Widget, class... Arguments>
Widget* Named(const char* name, Arguments&&... arguments)
{
    auto* widget = new Widget(std::forward<Arguments>(arguments)...);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A layout on the widget without margins or spacing.
template <class Layout>
Layout* BareLayout(QWidget* owner)
{
    auto* layout = new Layout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}
}
