/*
 * Builds a row of labels and makes them clickable through an event filter, since QLabel has no
 * click signal. The filter keeps the last click in m_checked and restyles the row when the mouse
 * enters or leaves a point.
 */
#include "RatingScale.h"

#include "KorvelWidget/WidgetUtil.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

namespace Korvel::Rv::Service::Feedback
{
RatingScale::RatingScale(int count, QWidget* parent)
    : MFrame(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < count; ++i)
    {
        auto* point = new QLabel(this);
        point->setObjectName(QStringLiteral("ratingLabel_%1").arg(i));
        point->installEventFilter(this);
        m_points << point;
        layout->addWidget(point);
    }
    if (!m_points.isEmpty())
    {
        // With a single point both calls hit the same label, and the last hint wins.
        Util::applyProperty(m_points.first(), "positionHint", QStringLiteral("firstRatingLabel"));
        Util::applyProperty(m_points.last(), "positionHint", QStringLiteral("lastRatingLabel"));
    }
    layout->addStretch();
}

RatingScale::~RatingScale() = default;

bool RatingScale::eventFilter(QObject* object, QEvent* event)
{
    // Other objects give -1 and go straight to the base class.
    const int index = m_points.indexOf(qobject_cast<QLabel*>(object));
    if (index >= 0)
    {
        switch (event->type())
        {
        case QEvent::MouseButtonPress:
            m_checked = index;
            emit RatingSelected(index);
            break;
        case QEvent::Enter:
            ApplyStyle(index, QStringLiteral("hovered"));
            break;
        case QEvent::Leave:
            // Before the first click m_checked is -1, so no point is styled.
            ApplyStyle(m_checked, QStringLiteral("checked"));
            break;
        default:
            break;
        }
    }
    return MFrame::eventFilter(object, event);
}

void RatingScale::ApplyStyle(int upTo, const QString& hint)
{
    // With upTo 2, points 0 to 2 get the hint and the rest are cleared.
    for (int i = 0; i < m_points.size(); ++i)
        Util::applyStyleHint(m_points[i], i <= upTo ? hint : QString());
}
}
