#pragma once

#include <QStringList>

#include <optional>
#include <string>

namespace Native
{
// Whether a D-Bus daemon answers at `address` (libatspi ends the process when it cannot
// reach its bus, so it is only pointed at one that answered).
bool AccessibilityBusAnswers(const std::string& address);

// The bus names of the programs registered on the accessibility bus at `address`, in the
// registry's order, from one request over a connection kept open for the purpose; nothing
// when the registry did not answer within `timeoutMs`.
std::optional<QStringList> RegisteredPrograms(const std::string& address, int timeoutMs);
}
