#pragma once

#include "Korvel/App/IPowerBackend.h"

#include <QDBusConnection>

#include <memory>

namespace Korvel::App
{
// The power backend over systemd-logind (org.freedesktop.login1.Manager on `bus`): Inhibit in
// "block" mode, keeping the returned descriptor open until the inhibitor is released; Suspend and
// PowerOff without interaction. When logind cannot be reached or refuses, each call logs why and
// reports failure (-1 or false); nothing is thrown.
std::shared_ptr<IPowerBackend> CreateLogindPowerBackend(const QDBusConnection& bus);
}
