#pragma once

class QWidget;

namespace Korvel::Rv
{
// A graphics item that stands, while it is shown, for a widget next to which dialogs are
// placed (the parent provider's indirect parent).
class IIndirectParent
{
public:
    virtual ~IIndirectParent() = default;
    virtual QWidget* GetIndirectParent() = 0;
};
}
