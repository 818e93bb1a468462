/*
 * Picks the display format that fits the hours to be shown and steps milliseconds by a chosen
 * amount. The choice is made again whenever the time, the maximum time or the list changes; an
 * empty list leaves the format alone.
 */
#include "KorvelWidget/MTimeEdit.h"

#include <algorithm>

MTimeEdit::MTimeEdit(QWidget* parent)
    : QTimeEdit(parent)
{
    connect(this, &QTimeEdit::timeChanged, this, [this] { chooseFormat(); });
}

MTimeEdit::~MTimeEdit() = default;

void MTimeEdit::setDisplayFormatList(const QStringList& formats)
{
    m_formats = formats;
    chooseFormat();
}

QStringList MTimeEdit::displayFormatList() const
{
    return m_formats;
}

void MTimeEdit::setMSecStep(int msecs)
{
    // Steps below 1 are raised to 1, so that stepping up cannot stand still or run backwards.
    m_msecStep = std::max(1, msecs);
}

int MTimeEdit::mSecStep() const
{
    return m_msecStep;
}

void MTimeEdit::setMaximumTime(const QTime& time)
{
    QTimeEdit::setMaximumTime(time);
    chooseFormat();
}

void MTimeEdit::stepBy(int steps)
{
    if (currentSection() != MSecSection)
        return QTimeEdit::stepBy(steps);
    // Counts in milliseconds of the day, so steps carry over: two steps of 40 from 0.980 s give
    // 1.060 s.
    const int target = time().msecsSinceStartOfDay() + steps * m_msecStep;
    const int clamped = std::clamp(target, minimumTime().msecsSinceStartOfDay(), maximumTime().msecsSinceStartOfDay());
    setTime(QTime::fromMSecsSinceStartOfDay(clamped));
}

// The first format whose hour field can show the reference time: none for under an hour, a
// single digit for under ten hours; the last format otherwise.
void MTimeEdit::chooseFormat()
{
    if (m_formats.isEmpty())
        return;
    // The property is read on each call, but setting it does not trigger one.
    const QTime reference = property("forceMaxtimeFormat").toBool() ? maximumTime() : time();
    QString chosen = m_formats.last();
    for (const QString& format : m_formats)
    {
        // With the list "mm:ss", "h:mm:ss", a time of 0:59 hours takes the first and 1:00 the
        // second; 12:00 fits neither and falls back to the last.
        const int hourDigits = format.count('h') + format.count('H');
        if ((hourDigits == 0 && reference.hour() == 0) || (hourDigits == 1 && reference.hour() < 10) || hourDigits >= 2)
        {
            chosen = format;
            break;
        }
    }
    if (chosen != displayFormat())
    {
        // The section is put back if the new format still shows it, so that editing goes on in the
        // same field.
        const Section section = currentSection();
        setDisplayFormat(chosen);
        if (displayedSections() & section)
            setCurrentSection(section);
    }
}
