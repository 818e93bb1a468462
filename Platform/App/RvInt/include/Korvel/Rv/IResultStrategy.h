#pragma once

#include <QString>

#include <functional>

namespace Korvel::Rv
{
// How the end of a conversion or upload is shown: told once per end with the request and its
// outcome.
template <class Context, class Result>
class IResultStrategy
{
public:
    virtual ~IResultStrategy() = default;
    virtual void SetSuccessText(const std::function<QString()>& getter) = 0;
    virtual void Process(const Context& context, const Result& result) = 0;
};
}
