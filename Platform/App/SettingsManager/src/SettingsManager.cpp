/*
 * Maps the store primitives of StoreCore onto a QSettings object in INI format and decides when
 * its changes go to disk. Opening looks for a format error first and, if the file can be moved
 * aside, rebuilds it from the readable values. After that, a write or removal changes QSettings
 * under the mutex, releases it, and then either arms a one-shot timer or syncs directly. A status
 * check after opening and after a sync logs a new kind of failure. The public methods of
 * SettingsManager only forward to Impl.
 */
#include "Korvel/App/SettingsManager.h"

#include "StoreCore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QObject>
#include <QSettings>
#include <QThread>
#include <QTimer>
#include <glog/logging.h>

#include <memory>
#include <mutex>

namespace Korvel::App
{
namespace
{
// Time between the last change and the write of the file, so that a value written on every
// mouse move does not write the file on every mouse move.
constexpr int SyncDelayMilliseconds = 200;

const char* StatusText(QSettings::Status status)
{
    switch (status)
    {
    case QSettings::NoError:
        return "no error";
    case QSettings::AccessError:
        return "access error";
    case QSettings::FormatError:
        return "format error";
    }
    return "unknown error";
}
}

// The mutex is not recursive: SyncNow and the primitives lock it themselves and must be called
// without it, whereas ReportStatus expects it to be held.
class SettingsManager::Impl : public StoreCore
{
public:
    // The QObject is created here, which ties it to the constructing thread; ScheduleSync later
    // compares against that thread. The status is checked at once, so a file that failed to open
    // is logged before the first read.
    Impl(const QString& name, const QString& organisation)
        : m_settings(OpenStore(name, organisation)), m_syncContext(std::make_unique<QObject>())
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ReportStatus("could not be read; its values read as their defaults");
    }

    // Writes changes whose timer has not fired yet, while the members are still alive.
    ~Impl() override { SyncNow(); }

    void SyncNow()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Cleared under the same lock as the sync, so a later change arms a new timer. A timer
        // still outstanding after a direct sync merely syncs once more.
        m_syncPending = false;
        m_settings->sync();
        ReportStatus("could not be written");
    }

    QString FileName() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_settings->fileName();
    }

protected:
    std::optional<QVariant> Lookup(const QString& key) const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Checked separately so that an absent key gives nullopt, since value() would return an
        // invalid QVariant; one lock covers both calls.
        if (!m_settings->contains(key))
            return std::nullopt;
        return m_settings->value(key);
    }

    void Put(const QString& key, const QVariant& value) override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_settings->setValue(key, value);
        }
        // Must stay outside the block above, because ScheduleSync locks the same mutex.
        ScheduleSync();
    }

    void Erase(const QString& key) override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // QSettings also drops the keys below this one: removing "a" removes "a/b" too.
            m_settings->remove(key);
        }
        ScheduleSync();
    }

    QStringList AllKeys() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_settings->allKeys();
    }

private:
    // The file is written later only on the creating thread while it runs an event loop;
    // everywhere else it is written at once.
    void ScheduleSync()
    {
        QThread* owner = m_syncContext->thread();
        // The order of the tests matters: loopLevel() may only be called from the thread it
        // describes, so the thread comparison comes first. Without an application object or a
        // running loop, the timer could not be relied on to fire.
        const bool canDefer =
            QCoreApplication::instance() && QThread::currentThread() == owner && owner->loopLevel() > 0;
        if (!canDefer)
        {
            SyncNow();
            return;
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // A running timer is not restarted. With changes at 0 ms and 150 ms, the second finds
            // the flag set and both are written at about 200 ms.
            if (m_syncPending)
                return;
            m_syncPending = true;
        }
        // With m_syncContext as the context object, the lambda runs on that object's thread, and
        // destroying the object drops a call that is still pending.
        QTimer::singleShot(SyncDelayMilliseconds, m_syncContext.get(), [this] { SyncNow(); });
    }

    // Called with the mutex held. Logs a problem when the status differs from the last one seen.
    void ReportStatus(const char* what)
    {
        const QSettings::Status status = m_settings->status();
        if (status != QSettings::NoError && status != m_reportedStatus)
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": settings file " << m_settings->fileName().toStdString() << " "
                       << what << " (" << StatusText(status) << ")";
        // NoError is stored as well, so an error that clears and comes back is logged again, while
        // the same error on consecutive syncs is logged once.
        m_reportedStatus = status;
    }

    // Opens the file. A damaged file would keep every later change from being written, so it is
    // moved aside (kept for inspection as "<file>.damaged-<time>") and the values Qt could still
    // read from it are carried into a new file.
    static std::unique_ptr<QSettings> OpenStore(const QString& name, const QString& organisation)
    {
        auto settings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, organisation, name);
        if (settings->status() != QSettings::FormatError)
            return settings;

        const QString fileName = settings->fileName();
        QVariantMap salvaged;
        for (const QString& key : settings->allKeys())
            salvaged.insert(key, settings->value(key));
        // Released before the rename, so that this function holds no QSettings object on the file
        // while it moves; the values were copied out above.
        settings.reset();

        const QString keptAs =
            fileName + ".damaged-" + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddTHHmmsszzz"));
        // QFile::rename does not overwrite an existing target. On failure the file stays where it
        // is and is opened again as found, and the salvaged copy is dropped.
        if (!QFile::rename(fileName, keptAs))
        {
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": settings file " << fileName.toStdString()
                       << " is damaged and cannot be moved aside";
            return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, organisation, name);
        }
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": settings file " << fileName.toStdString()
                   << " is damaged; it is kept as " << keptAs.toStdString() << " and the " << salvaged.size()
                   << " values that could be read are kept";

        settings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, organisation, name);
        for (auto value = salvaged.cbegin(); value != salvaged.cend(); ++value)
            settings->setValue(value.key(), value.value());
        // Writes the salvaged values now rather than with the next change; a failure shows in the
        // status that the constructor checks.
        settings->sync();
        return settings;
    }

    mutable std::mutex m_mutex;
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<QObject> m_syncContext;
    bool m_syncPending = false;
    QSettings::Status m_reportedStatus = QSettings::NoError;
};

SettingsManager::SettingsManager(const QString& name, const QString& organisation)
    : m_impl(new Impl(name, organisation))
{
}

SettingsManager::~SettingsManager() = default;

// Besides writing, the sync rereads what another process has changed in the file.
void SettingsManager::Flush()
{
    m_impl->SyncNow();
}

QString SettingsManager::GetFileName() const
{
    return m_impl->FileName();
}

void SettingsManager::RegisterObserver(ISettingsManagerObserver* observer)
{
    m_impl->RegisterObserver(observer);
}

void SettingsManager::UnregisterObserver(ISettingsManagerObserver* observer)
{
    m_impl->UnregisterObserver(observer);
}

void SettingsManager::SetBool(const std::string& key, bool value)
{
    m_impl->SetBool(key, value);
}

void SettingsManager::SetInt(const std::string& key, int value)
{
    m_impl->SetInt(key, value);
}

void SettingsManager::SetString(const std::string& key, const std::string& value)
{
    m_impl->SetString(key, value);
}

void SettingsManager::SetByteArray(const std::string& key, const std::vector<std::uint8_t>& value)
{
    m_impl->SetByteArray(key, value);
}

void SettingsManager::SetInt64(const std::string& key, std::int64_t value)
{
    m_impl->SetInt64(key, value);
}

void SettingsManager::SetDouble(const std::string& key, double value)
{
    m_impl->SetDouble(key, value);
}

bool SettingsManager::GetBool(const std::string& key, bool defaultValue) const
{
    return m_impl->GetBool(key, defaultValue);
}

int SettingsManager::GetInt(const std::string& key, int defaultValue) const
{
    return m_impl->GetInt(key, defaultValue);
}

std::string SettingsManager::GetString(const std::string& key, const std::string& defaultValue) const
{
    return m_impl->GetString(key, defaultValue);
}

std::vector<std::uint8_t> SettingsManager::GetByteArray(const std::string& key,
                                                        const std::vector<std::uint8_t>& defaultValue) const
{
    return m_impl->GetByteArray(key, defaultValue);
}

std::int64_t SettingsManager::GetInt64(const std::string& key, std::int64_t defaultValue) const
{
    return m_impl->GetInt64(key, defaultValue);
}

double SettingsManager::GetDouble(const std::string& key, double defaultValue) const
{
    return m_impl->GetDouble(key, defaultValue);
}

bool SettingsManager::Contains(const std::string& key) const
{
    return m_impl->Contains(key);
}

void SettingsManager::Remove(const std::string& key)
{
    m_impl->Remove(key);
}

bool SettingsManager::ContainsGroup(const std::string& group) const
{
    return m_impl->ContainsGroup(group);
}

std::vector<std::string> SettingsManager::GetGroupKeys(const std::string& group)
{
    return m_impl->GetGroupKeys(group);
}
}
