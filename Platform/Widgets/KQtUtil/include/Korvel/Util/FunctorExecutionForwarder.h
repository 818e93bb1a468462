#pragma once

#include <QObject>

#include <functional>

namespace Korvel::Util
{
// Runs functions later on the thread this object lives on. Forward() may be called from any
// thread; the function always runs from the event loop (also when Forward() is called on
// the object's own thread, never inside the call). Functions still queued when the object is
// destroyed are dropped.
class FunctorExecutionForwarder : public QObject
{
    Q_OBJECT
public:
    explicit FunctorExecutionForwarder(QObject* parent = nullptr);
    ~FunctorExecutionForwarder() override;

    void Forward(std::function<void()> function);
};
}
