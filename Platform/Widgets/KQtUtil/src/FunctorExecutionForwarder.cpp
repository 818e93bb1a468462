#include "Korvel/Util/FunctorExecutionForwarder.h"

#include <QMetaObject>

namespace Korvel::Util
{
FunctorExecutionForwarder::FunctorExecutionForwarder(QObject* parent)
    : QObject(parent)
{
}

FunctorExecutionForwarder::~FunctorExecutionForwarder() = default;

void FunctorExecutionForwarder::Forward(std::function<void()> function)
{
    if (!function)
        return;
    // The call event is posted to this object, so Qt discards it with the object.
    QMetaObject::invokeMethod(this, [function = std::move(function)] { function(); }, Qt::QueuedConnection);
}
}
