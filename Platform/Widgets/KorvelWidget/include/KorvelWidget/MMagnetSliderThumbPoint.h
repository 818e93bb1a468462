#pragma once

#include "KorvelWidget/MMagnet.h"

#include <QPointer>

class MSliderThumb;

// A slider thumb as a point that magnets of other thumbs pull.
class MMagnetSliderThumbPoint : public MMagnetAbstractPoint
{
public:
    explicit MMagnetSliderThumbPoint(MSliderThumb* thumb);
    bool belongsTo(const QObject* object) const override;
    MSliderThumb* thumb() const;

private:
    QPointer<MSliderThumb> m_thumb;
};
