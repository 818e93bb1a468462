/*
 * Keeps a function and runs it on each execute, doing nothing when it is empty.
 */
#include "Korvel/Util/LambdaQt4.h"

namespace Korvel::Util
{
LambdaQt4::LambdaQt4(std::function<void()> function, QObject* parent)
    : QObject(parent)
    , m_function(std::move(function))
{
}

LambdaQt4::~LambdaQt4() = default;

void LambdaQt4::execute()
{
    if (m_function)
        m_function();
}
}
