#pragma once

#include <QString>

class QObject;

namespace Korvel::Util
{
// Process-wide broker of named channels: every signal registered under an identifier is
// connected to every slot registered under the same identifier, whatever the order of the
// registrations. Signatures are Qt's encoded forms ("2shapeCopied()", "1OnCopied()").
// Destroyed objects leave their channels by themselves. GUI thread only.
class ObjectsConnector
{
public:
    // `queued` asks for queued connections; false gives Qt's automatic connection type.
    static void registerEmitter(const QString& id, QObject* object, const char* signal, bool queued = false);
    static void registerReceiver(const QString& id, QObject* object, const char* slot, bool queued = false);
    static void unregisterEmitter(const QString& id, QObject* object, const char* signal);
    static void unregisterReceiver(const QString& id, QObject* object, const char* slot);
};
}
