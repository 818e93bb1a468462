#include "Outputs/FileInformation.h"

#include "FS/IFileManager.h"

namespace Korvel::DesktopNotification::Notification
{
FileInformation::FileInformation(const QString& title, const QString& text, const Korvel::ioPath& path,
                                 const std::shared_ptr<Korvel::Rv::IFileManager>& fileManager)
    : Information(title, text)
    , m_path(path)
    , m_fileManager(fileManager)
{
}

FileInformation::~FileInformation() = default;

void FileInformation::Accept()
{
    m_fileManager->ExploreFile(m_path);
}
}
