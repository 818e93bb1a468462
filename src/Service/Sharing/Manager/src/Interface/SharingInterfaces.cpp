/*
 * Defines the destructors that the three interfaces only declare, so that classes derived from
 * them can link.
 */
#include "Korvel/Rv/Sharing/AbstractAuthDialog.h"
#include "Korvel/Rv/Sharing/AbstractAuthLogic.h"
#include "Korvel/Rv/Sharing/AbstractSharingManager.h"

namespace Korvel::Rv::Service::Sharing
{
AbstractSharingManager::~AbstractSharingManager() = default;
AbstractAuthLogic::~AbstractAuthLogic() = default;
AbstractAuthDialog::~AbstractAuthDialog() = default;
}
