#pragma once

#include <QPair>
#include <QString>

#include <string>

namespace Korvel::VovudEro
{
// What an info tip says; implemented by the tip's owner.
class IToolTipProvider
{
public:
    virtual ~IToolTipProvider() = default;
    // The explanation, rich text.
    virtual QString GetToolTipText() const = 0;
    // Path of an animated GIF; empty for none.
    virtual QString GetGifPath() const = 0;
    // Name of the tool the tip belongs to; part of the tip's settings key.
    virtual std::string GetToolName() const = 0;
    // The link "Learn more" opens, and the button's caption (empty hides the button).
    virtual QPair<QString, QString> GetLearnMoreLink() const = 0;
};
}
