#pragma once

#include <QList>
#include <QObject>

namespace PicKitUtilTesting
{
// Both ends of a bool channel of the event bus: what arrives at OnBool, and send() to emit.
class BusProbe : public QObject
{
    Q_OBJECT
public:
    QList<bool> heard;

public slots:
    void OnBool(bool value) { heard << value; }

signals:
    void send(bool value);
};
}
