#pragma once

#include "Korvel/DesktopNotification/Notification.h"
#include "Korvel/NotNull.h"
#include "Korvel/ioPath.h"

#include <memory>

namespace Korvel::Rv
{
class IFileManager;
}

namespace Korvel::DesktopNotification::Notification
{
// A message about a file: accepting it shows the file in the system's file browser.
class FileInformation : public Information
{
public:
    // Throws std::logic_error for a null file manager.
    FileInformation(const QString& title, const QString& text, const Korvel::ioPath& path,
                    const std::shared_ptr<Korvel::Rv::IFileManager>& fileManager);
    ~FileInformation() override;

    void Accept() override;

private:
    Korvel::ioPath m_path;
    Korvel::NotNull<std::shared_ptr<Korvel::Rv::IFileManager>> m_fileManager;
};
}
