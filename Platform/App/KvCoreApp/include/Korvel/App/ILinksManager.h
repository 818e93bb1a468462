/*
 * Joins link lookup and link opening for callers that need both.
 */
#pragma once

#include "Korvel/App/ILinksGenerator.h"
#include "Korvel/App/ILinksOpener.h"

namespace Korvel::App
{
class ILinksManager : public virtual ILinksGenerator, public virtual ILinksOpener
{
public:
    ~ILinksManager() override = default;
};
}
