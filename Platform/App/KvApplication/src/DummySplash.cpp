#include "Korvel/App/DummySplash.h"

namespace Korvel::App
{
std::shared_ptr<ISplash> CreateSplash()
{
    return std::make_shared<DummySplash>();
}

std::shared_ptr<ISplash> CreateSplash(long long, long long, long long, long long)
{
    return std::make_shared<DummySplash>();
}
}
