#pragma once

// Small helpers the settings pages' forms share while building their controls.

#include <QAbstractButton>
#include <QLatin1String>
#include <QTextDocument>
#include <QToolTip>

namespace Korvel::Rv::UI::PageForm
{
// Gives the widget (or layout) its object name and returns it.
template <class Object>
Object* Named(Object* object, const char* name)
{
    object->setObjectName(QLatin1String(name));
    return object;
}

// Margins 0 and spacing 0, as every layout of the pages has.
template <class Layout>
Layout* Tight(Layout* layout)
{
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// A click on the info button shows its own tool tip at once, at its top-left corner, without
// waiting for the hover delay.
inline void ShowToolTipOnClick(QAbstractButton* button)
{
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [button] { QToolTip::showText(button->mapToGlobal(QPoint(0, 0)), button->toolTip()); });
}

// A tool tip that shows `text` literally, whatever names or addresses it holds: Qt guesses
// the format of tool tips, so the text is turned into escaped rich text.
inline QString PlainToolTip(const QString& text)
{
    return text.isEmpty() ? QString() : Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}
}
