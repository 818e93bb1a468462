#pragma once

// Small helpers the scheduler widgets' forms share while building their controls.

#include <QDateTimeEdit>
#include <QLatin1String>

namespace Korvel::Rv::Scheduler::UI::Form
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

// Qt pins the date range of an edit whose format shows no date to the date it holds; an edit
// that keeps a full date and time behind a time-only format keeps its value and range instead.
inline void SetDisplayFormatKeepingRange(QDateTimeEdit* edit, const QString& format)
{
    const QDateTime value = edit->dateTime();
    const QDateTime minimum = edit->minimumDateTime();
    const QDateTime maximum = edit->maximumDateTime();
    edit->setDisplayFormat(format);
    edit->setDateTimeRange(minimum, maximum);
    edit->setDateTime(value);
}
}
