/*
 * Connects signals and slots of objects that need not know each other, by a shared channel id.
 * Each channel lists its emitters and receivers, and a newly registered endpoint is connected to
 * everything already on the other side, so the order of registration does not matter.
 * Unregistering undoes these connections and removes the entry. The channel table is shared by the
 * whole process and has no lock, so calls must not run at the same time.
 */
#include "Korvel/Util/ObjectsConnector.h"

#include <QByteArray>

#include <algorithm>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QVector>

#include <glog/logging.h>

namespace Korvel::Util
{
namespace
{
struct Endpoint
{
    // Does not own the object. It turns null when the object is destroyed, and the entry stays
    // until the next registration on that channel.
    QPointer<QObject> object;
    // The text made by the SIGNAL or SLOT macro, as the string form of QObject::connect expects
    // it.
    QByteArray signature;
    bool queued = false;
};

struct Channel
{
    QVector<Endpoint> emitters;
    QVector<Endpoint> receivers;
};

QMap<QString, Channel>& Channels()
{
    static QMap<QString, Channel> channels;
    return channels;
}

// Must run before connecting, because Connect hands over the pointers without looking for null.
void DropDestroyed(QVector<Endpoint>& endpoints)
{
    endpoints.erase(std::remove_if(endpoints.begin(), endpoints.end(), [](const Endpoint& e) { return !e.object; }),
                    endpoints.end());
}

void Connect(const Endpoint& emitter, const Endpoint& receiver)
{
    // One side asking for queued delivery is enough. Otherwise Qt decides at each emission: direct
    // in the receiver's thread, queued from another.
    const Qt::ConnectionType type =
        (emitter.queued || receiver.queued) ? Qt::QueuedConnection : Qt::AutoConnection;
    // A pair that is already connected is refused, so a slot does not run twice for one signal. A
    // failure below can thus mean a duplicate as well as signatures that do not match.
    const Qt::ConnectionType unique = static_cast<Qt::ConnectionType>(type | Qt::UniqueConnection);
    if (!QObject::connect(emitter.object, emitter.signature.constData(), receiver.object,
                          receiver.signature.constData(), unique))
    {
        VLOG(1) << __PRETTY_FUNCTION__ << ": not connected " << emitter.signature.constData() << " -> "
                << receiver.signature.constData();
    }
}

bool Contains(const QVector<Endpoint>& endpoints, QObject* object, const QByteArray& signature)
{
    for (const Endpoint& endpoint : endpoints)
    {
        if (endpoint.object == object && endpoint.signature == signature)
            return true;
    }
    return false;
}

void Remove(QVector<Endpoint>& endpoints, QObject* object, const QByteArray& signature)
{
    endpoints.erase(std::remove_if(endpoints.begin(), endpoints.end(),
                                   [&](const Endpoint& e) { return e.object == object && e.signature == signature; }),
                    endpoints.end());
}
}

void ObjectsConnector::registerEmitter(const QString& id, QObject* object, const char* signal, bool queued)
{
    if (!object || !signal)
        return;
    Channel& channel = Channels()[id];
    DropDestroyed(channel.emitters);
    DropDestroyed(channel.receivers);
    // The queued flag is not compared: registering the same signal again with another flag changes
    // nothing.
    if (Contains(channel.emitters, object, signal))
        return;
    const Endpoint emitter{object, QByteArray(signal), queued};
    channel.emitters.push_back(emitter);
    for (const Endpoint& receiver : channel.receivers)
        Connect(emitter, receiver);
}

void ObjectsConnector::registerReceiver(const QString& id, QObject* object, const char* slot, bool queued)
{
    if (!object || !slot)
        return;
    Channel& channel = Channels()[id];
    DropDestroyed(channel.emitters);
    DropDestroyed(channel.receivers);
    if (Contains(channel.receivers, object, slot))
        return;
    const Endpoint receiver{object, QByteArray(slot), queued};
    channel.receivers.push_back(receiver);
    for (const Endpoint& emitter : channel.emitters)
        Connect(emitter, receiver);
}

void ObjectsConnector::unregisterEmitter(const QString& id, QObject* object, const char* signal)
{
    // Uses find, as operator[] would create an empty channel for an unknown id. The object must
    // still be alive here, since it is passed to disconnect.
    auto found = Channels().find(id);
    if (found == Channels().end() || !object || !signal)
        return;
    for (const Endpoint& receiver : found->receivers)
    {
        // Qt has already dropped the connections of a destroyed receiver.
        if (receiver.object)
            QObject::disconnect(object, signal, receiver.object, receiver.signature.constData());
    }
    Remove(found->emitters, object, signal);
}

void ObjectsConnector::unregisterReceiver(const QString& id, QObject* object, const char* slot)
{
    auto found = Channels().find(id);
    if (found == Channels().end() || !object || !slot)
        return;
    for (const Endpoint& emitter : found->emitters)
    {
        if (emitter.object)
            QObject::disconnect(emitter.object, emitter.signature.constData(), object, slot);
    }
    Remove(found->receivers, object, slot);
}
}
