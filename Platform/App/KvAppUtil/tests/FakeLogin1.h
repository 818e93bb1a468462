#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QStringList>
#include <QThread>

#include <memory>
#include <mutex>
#include <vector>

namespace Korvel::Testing
{
// The part of org.freedesktop.login1.Manager the program uses, served on a bus of the test's own
// from a thread of its own (so that the caller may block on the bus). It records the calls,
// answers Inhibit with the write end of a pipe whose closing it can see, and refuses every call
// while Refuse(true).
class FakeLogin1Manager : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    QStringList Calls() const;
    void Refuse(bool refuse);
    // Inhibitors whose descriptor somebody still holds.
    int OpenInhibitors() const;
    ~FakeLogin1Manager() override;

public slots:
    QDBusUnixFileDescriptor Inhibit(const QString& what, const QString& who, const QString& why, const QString& mode);
    void Suspend(bool interactive);
    void PowerOff(bool interactive);

private:
    bool Record(const QString& call);

    mutable std::mutex m_mutex;
    QStringList m_calls;
    bool m_refuse = false;
    std::vector<int> m_readEnds;
};

// Owns "org.freedesktop.login1" on the bus at `address` with a FakeLogin1Manager.
class FakeLogin1
{
public:
    explicit FakeLogin1(const QString& address);
    ~FakeLogin1();

    bool IsServing() const { return m_serving; }
    FakeLogin1Manager& Manager() { return *m_manager; }

private:
    QThread m_thread;
    std::unique_ptr<FakeLogin1Manager> m_manager;
    QDBusConnection m_connection;
    bool m_serving = false;
};
}
