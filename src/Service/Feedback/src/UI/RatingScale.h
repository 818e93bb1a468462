#pragma once

#include "KorvelWidget/KFrame.h"

#include <QList>

class QLabel;

namespace Korvel::Rv::Service::Feedback
{
// A row of points ("ratingLabel_<i>"); a click picks one. Hovering styles the points up to the
// one under the mouse ("hovered"); otherwise the points up to the picked one are "checked".
class RatingScale : public MFrame
{
    Q_OBJECT
public:
    RatingScale(int count, QWidget* parent);
    ~RatingScale() override;

    bool eventFilter(QObject* object, QEvent* event) override;

signals:
    // The 0-based index of the clicked point.
    void RatingSelected(int rating);

private:
    void ApplyStyle(int upTo, const QString& hint);

    QList<QLabel*> m_points;
    int m_checked = -1;
};
}
