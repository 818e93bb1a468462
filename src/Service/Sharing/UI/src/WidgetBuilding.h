#pragma once

#include <QString>
#include <QWidget>

namespace Korvel::Rv::Service::Sharing::UI::Building
{
// A new child widget with its object name, which the style sheet selects on.
template <class Widget>
Widget* Named(QWidget* parent, const char* name)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The layout of `owner`, without margins and spacing.
template <class Layout>
Layout* TightLayout(QWidget* owner)
{
    auto* layout = new Layout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}
}
