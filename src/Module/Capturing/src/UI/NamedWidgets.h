#pragma once

#include <QString>
#include <QToolButton>
#include <QWidget>

namespace Korvel::Rv::Module::Capturing::UI
{
// A new widget of the class with the object name the style sheet selects it by.
template <class Widget>
Widget* Named(QWidget* parent, const char* name)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A box or grid layout without margins and spacing.
template <class Layout>
Layout* BareBox(QWidget* owner)
{
    auto* layout = new Layout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

inline QToolButton* Toggle(QWidget* parent, const char* name)
{
    QToolButton* button = Named<QToolButton>(parent, name);
    button->setCheckable(true);
    return button;
}
}
