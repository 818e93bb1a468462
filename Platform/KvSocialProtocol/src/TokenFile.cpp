/*
 * Keeps one JSON object in one file, with no copy in memory: each Read goes to the disk, and each
 * Write replaces the whole content. Failures to write or delete are logged and returned as false,
 * while a failed Read just looks like an empty object.
 */
#include "TokenFile.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>

#include <glog/logging.h>

#include <utility>

namespace Korvel::Social
{
namespace
{
// On Unix the Owner and User flags set the same bits. A folder also needs the execute bit, or the
// files in it could not be reached.
const QFileDevice::Permissions OWNER_ONLY_FOLDER = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner | QFileDevice::ReadUser |
                                                   QFileDevice::WriteUser | QFileDevice::ExeUser;
const QFileDevice::Permissions OWNER_ONLY_FILE =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
// Read takes no more than this; an object cut off here no longer parses and comes back empty.
const qint64 MAX_FILE_SIZE = 64 * 1024;
}

TokenFile::TokenFile(QString folder, const QString& service)
    : m_folder(std::move(folder)), m_path(m_folder + QLatin1Char('/') + service + QStringLiteral(".json"))
{
}

QString TokenFile::Path() const
{
    return m_path;
}

QJsonObject TokenFile::Read() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(file.read(MAX_FILE_SIZE)).object();
}

bool TokenFile::Write(const QJsonObject& content) const
{
    // The mode is set on every write, so a folder that already existed with wider access is
    // narrowed too.
    if (!QDir().mkpath(m_folder) || !QFile::setPermissions(m_folder, OWNER_ONLY_FOLDER))
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": the accounts folder cannot be made private: "
                   << m_folder.toStdString();
        return false;
    }
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(OWNER_ONLY_FILE))
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": cannot write " << m_path.toStdString();
        return false;
    }
    file.write(QJsonDocument(content).toJson(QJsonDocument::Compact));
    // commit() also fails when the write before it did, so that result needs no check of its own;
    // the previous file then stays in place.
    if (!file.commit())
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": cannot write " << m_path.toStdString();
        return false;
    }
    return true;
}

bool TokenFile::Remove() const
{
    if (!QFile::exists(m_path))
        return true;
    if (QFile::remove(m_path))
        return true;
    LOG(ERROR) << __PRETTY_FUNCTION__ << ": cannot delete " << m_path.toStdString();
    return false;
}
}
