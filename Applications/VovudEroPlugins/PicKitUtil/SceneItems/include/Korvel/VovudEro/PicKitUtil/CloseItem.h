#pragma once

#include <Korvel/VovudEro/PicKitUtil/GraphicsProxyWidget.h>
#include <Korvel/VovudEro/PicKitUtil/INonRotatable.h>
#include <Korvel/VovudEro/PicKitUtil/Positionable.h>

#include <QString>

namespace Korvel::VovudEro
{
class IClosable;

// The close button of a scene group: one click closes the group. It stays upright on screen
// while the group is turned.
class CloseItem : public GraphicsProxyWidget, public Positionable, public virtual INonRotatable
{
public:
    // `objectName` names the button for the style sheet ("CloseItemButton").
    CloseItem(IClosable* target, const Positionable::Initializer& init, const QString& objectName);

    void CancelRotation() override;

private:
    IClosable* target;
};
}
