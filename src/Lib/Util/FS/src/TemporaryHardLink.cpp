/*
 * Gives a file a second name through a hard link, so that its data stays reachable after the
 * original name is deleted. CreateLinkToFile chooses the folder, LinkInto makes the link and
 * enters it in TemporaryLinkRegistry, and UnlinkFilePath undoes both. An empty linked path stands
 * for no link, and the destructor and Reset accept it.
 */
#include "FS/TemporaryHardLink.h"

#include "TemporaryLinkRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QString>

#include <glog/logging.h>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace Korvel::Rv
{
namespace
{
const int kAttempts = 100;

QString RandomSuffix()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString suffix;
    // sizeof counts the closing NUL, so 63 - 1 = 62 characters can be drawn, at indexes 0 to 61.
    for (int i = 0; i < 8; ++i)
        suffix += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof(letters) - 1))]);
    return suffix;
}

// link(2) creates the name or fails with EEXIST, so a name is claimed atomically.
std::string LinkInto(const QString& folder, const QFileInfo& original)
{
    // On Linux link(2) does not follow a symbolic link given as its source, so the link is
    // resolved first; otherwise the new name would refer to the symbolic link and not to the data.
    const QString real = original.canonicalFilePath();
    const QByteArray source = QFile::encodeName(real.isEmpty() ? original.absoluteFilePath() : real);
    for (int attempt = 0; attempt < kAttempts; ++attempt)
    {
        // For "clip.mp4" this gives a name like ".clip.mp4.link-aB3dE9xZ". The leading dot and
        // ".link-" must match LooksLikeTemporaryLink, or stale links would never be cleaned up.
        const QString name = QDir(folder).filePath(QStringLiteral(".%1.link-%2").arg(original.fileName(), RandomSuffix()));
        const QByteArray target = QFile::encodeName(name);
        if (::link(source.constData(), target.constData()) == 0)
        {
            TemporaryLinkRegistry::Instance().Add(name.toStdString());
            return name.toStdString();
        }
        // Another suffix helps only against a taken name; a folder on another filesystem, for
        // example, would refuse each attempt.
        if (errno != EEXIST)
        {
            VLOG(1) << __PRETTY_FUNCTION__ << ": " << name.toStdString() << ": " << std::strerror(errno);
            return std::string();
        }
    }
    return std::string();
}
}

TemporaryHardLink::TemporaryHardLink(const std::string& originalPath)
    : m_originalPath(originalPath)
    , m_linkedPath(CreateLinkToFile(originalPath))
{
}

TemporaryHardLink::~TemporaryHardLink()
{
    UnlinkFilePath(m_linkedPath);
}

void TemporaryHardLink::Reset(const std::string& originalPath)
{
    UnlinkFilePath(m_linkedPath);
    m_linkedPath.clear();
    m_originalPath = originalPath;
    m_linkedPath = CreateLinkToFile(originalPath);
}

const std::string& TemporaryHardLink::GetOriginalFilePath() const
{
    return m_originalPath;
}

const std::string& TemporaryHardLink::GetLinkedFilePath() const
{
    return m_linkedPath;
}

std::string TemporaryHardLink::GetExistFilePath() const
{
    if (exists(m_originalPath))
        return m_originalPath;
    if (exists(m_linkedPath))
        return m_linkedPath;
    return std::string();
}

bool TemporaryHardLink::exists(const std::string& path)
{
    return !path.empty() && QFile::exists(QString::fromStdString(path));
}

void TemporaryHardLink::UnlinkFilePath(const std::string& path)
{
    if (path.empty())
        return;
    // The file goes before its entry: if the process dies in between, the record names a missing
    // file, which the clean-up skips.
    QFile::remove(QString::fromStdString(path));
    TemporaryLinkRegistry::Instance().Remove(path);
}

int TemporaryHardLink::RemoveStaleLinks()
{
    return TemporaryLinkRegistry::Instance().RemoveStaleLinks();
}

std::string TemporaryHardLink::CreateLinkToFile(const std::string& originalPath)
{
    if (originalPath.empty())
        return std::string();
    const QFileInfo original(QString::fromStdString(originalPath));
    if (!original.isFile())
        return std::string();
    // A hard link needs the same filesystem, which the file's own folder normally offers. The
    // temporary folder is the second choice, for instance when the first can not be written.
    std::string linked = LinkInto(original.absolutePath(), original);
    if (linked.empty())
        linked = LinkInto(QDir::tempPath(), original);
    if (linked.empty())
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": no link for " << originalPath;
    return linked;
}
}
