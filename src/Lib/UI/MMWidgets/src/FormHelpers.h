#pragma once

// Small helpers the chooser and the advanced dialog share while building their controls.

#include <QCoreApplication>
#include <QLatin1String>

namespace Korvel::Rv::UI::Form
{
// Gives the object its name and returns it.
template <class Object>
Object* Named(Object* object, const char* name)
{
    object->setObjectName(QLatin1String(name));
    return object;
}

// Margins 0 and spacing 0, as every layout of these widgets has.
template <class Layout>
Layout* Tight(Layout* layout)
{
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}
}
