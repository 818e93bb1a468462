#include "Native/Privacy.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <glog/logging.h>

namespace Native
{
PrivacyStore& PrivacyStore::Instance()
{
    static PrivacyStore store;
    return store;
}

int PrivacyStore::Status(int type) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_status.find(type);
    return found == m_status.end() ? kAccessGranted : found->second;
}

void PrivacyStore::Set(int type, int status)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_status[type] = status;
}

void PrivacyStore::Apply(int type, Reaction reaction)
{
    switch (reaction)
    {
    case Reaction::Grant:
        Set(type, kAccessGranted);
        break;
    case Reaction::Refuse:
        Set(type, kAccessRefused);
        break;
    case Reaction::StayUndecided:
        Set(type, kAccessNotDetermined);
        break;
    case Reaction::None:
        break;
    }
}

bool PrivacyStore::Request(int type)
{
    Script script;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_requests[type];
        auto found = m_scripts.find(type);
        if (found != m_scripts.end())
            script = found->second;
    }
    LOG(INFO) << __PRETTY_FUNCTION__ << ": permission " << type << " requested";
    if (script.reaction == Reaction::None)
        return true;

    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
    {
        Apply(type, script.reaction);
        return true;
    }
    const Reaction reaction = script.reaction;
    const int delay = script.delayMs;
    auto schedule = [this, type, reaction, delay] {
        QTimer::singleShot(delay, QCoreApplication::instance(), [this, type, reaction] { Apply(type, reaction); });
    };
    if (QThread::currentThread() == application->thread())
        schedule();
    else
        QMetaObject::invokeMethod(application, schedule, Qt::QueuedConnection);
    return true;
}

void PrivacyStore::SetRequestReaction(int type, Reaction reaction, int delayMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_scripts[type] = Script{reaction, delayMs};
}

int PrivacyStore::RequestCount(int type) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_requests.find(type);
    return found == m_requests.end() ? 0 : found->second;
}

void PrivacyStore::OpenSettings(int type)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_openedSettings[type];
    }
    LOG(INFO) << __PRETTY_FUNCTION__ << ": no settings page exists for permission " << type << " on this platform";
}

int PrivacyStore::OpenSettingsCount(int type) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_openedSettings.find(type);
    return found == m_openedSettings.end() ? 0 : found->second;
}

void PrivacyStore::Reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_status.clear();
    m_requests.clear();
    m_openedSettings.clear();
    m_scripts.clear();
}

void PrivacyStore::ApplyOverrides(const std::string& text)
{
    const QStringList entries = QString::fromStdString(text).split(',', Qt::SkipEmptyParts);
    for (const QString& entry : entries)
    {
        const QStringList parts = entry.split('=');
        bool typeOk = false;
        bool statusOk = false;
        const int type = parts.value(0).trimmed().toInt(&typeOk);
        const int status = parts.value(1).trimmed().toInt(&statusOk);
        if (parts.size() != 2 || !typeOk || !statusOk)
        {
            LOG(WARNING) << __PRETTY_FUNCTION__ << ": skipping malformed entry \"" << entry.toStdString() << "\"";
            continue;
        }
        Set(type, status);
    }
}

void OpenPrivacySettings(int type)
{
    PrivacyStore::Instance().OpenSettings(type);
}
}

namespace Korvel::Util
{
AccessStatus IsPrivacyAccessGranted(PrivacyType type)
{
    return static_cast<AccessStatus>(Native::PrivacyStore::Instance().Status(type));
}

bool RequestPrivacyAccess(PrivacyType type)
{
    return Native::PrivacyStore::Instance().Request(type);
}

int GetAXAPIAccessStatus()
{
    return Native::PrivacyStore::Instance().Status(Native::kPrivacyAccessibility) == Native::kAccessGranted ? 0 : 1;
}

int GetIOHIDAccessStatus()
{
    return Native::PrivacyStore::Instance().Status(Native::kPrivacyInputMonitoring);
}

void SetPrivacyStatusForTests(PrivacyType type, AccessStatus status)
{
    Native::PrivacyStore::Instance().Set(type, status);
}
}
