#pragma once

#include <QBoxLayout>
#include <QString>
#include <QWidget>

namespace Korvel::Rv::UI::WidgetBuilding
{
// A widget of type W with the object name the style sheet selects it by.
template <class W>
W* Create(const char* objectName, QWidget* parent)
{
    auto* widget = new W(parent);
    widget->setObjectName(QString::fromLatin1(objectName));
    return widget;
}

// The owner's box layout, without margins and spacing.
inline QBoxLayout* NewLayout(QBoxLayout::Direction direction, QWidget* owner)
{
    auto* layout = new QBoxLayout(direction, owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}
}
