#pragma once

#include <QObject>

#include <functional>

namespace Korvel::Util
{
// A QObject that holds a function and runs it from its slot, for string-based connections.
class LambdaQt4 : public QObject
{
    Q_OBJECT
public:
    explicit LambdaQt4(std::function<void()> function, QObject* parent = nullptr);
    ~LambdaQt4() override;

public slots:
    void execute();

private:
    std::function<void()> m_function;
};
}
