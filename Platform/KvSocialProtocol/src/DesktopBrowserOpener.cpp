#include "Korvel/Social/IBrowserOpener.h"

#include <QDesktopServices>

namespace Korvel::Social
{
bool DesktopBrowserOpener::Open(const QUrl& address)
{
    return QDesktopServices::openUrl(address);
}
}
