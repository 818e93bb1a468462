#pragma once

#include <QString>

namespace Korvel::Social
{
// The pages the browser shows when a service sends it back to the program: plain HTML with the
// product name escaped.
QString SignInDonePage(const QString& productName);
QString SignInFailedPage(const QString& productName);
}
