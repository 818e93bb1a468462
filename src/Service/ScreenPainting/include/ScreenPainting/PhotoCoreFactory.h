#pragma once

#include <Korvel/PhotoCore/IPhotoCoreUndo.h>
#include <Korvel/PhotoCore/SettingsCore.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Rv::Service::ScreenPainting
{
// Makes the undo storage of one painting run: it swaps to "ScreenPainting/" of the program's
// temporary folder (created readable by the user only) and starts with a neutral 1 x 1 opaque
// black step, so that nothing drawn is the bottom of the undo history.
class PhotoCoreFactory
{
public:
    PhotoCoreFactory() = default;

    boost::intrusive_ptr<PhotoCore::IPhotoCoreUndo> CreatePhotoCoreUndo() const;

private:
    PhotoCore::SettingsCore m_settings;
};
}
