#pragma once

#include "Korvel/URLKeys.h"

#include <QString>

namespace Korvel::App
{
// Web addresses of the product's pages by link id.
class ILinksGenerator
{
public:
    virtual ~ILinksGenerator() = default;
    // The address of the page, or an empty text when the id or its address is unknown.
    virtual QString GetLink(Korvel::URLKeys id) const = 0;
};
}
