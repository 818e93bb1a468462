#pragma once

#include <Korvel/PropagateConstPtr.h>
#include <Korvel/Rv/Sharing/SharingFileType.h>

#include <QObject>

#include <memory>

class QAbstractButton;
class QComboBox;

namespace Korvel::Rv
{
class PathsSettings;
}

namespace Korvel::Rv::Service::Sharing::GoogleDrive
{
// The two "Save as a local file:" folder choosers of the upload dialog, one for videos and one for
// screenshots: they show the folders stored in the paths settings (and follow changes of them),
// store the user's choice from the list, and add a folder picked with "Browse" for this dialog
// only.
class PathsHelper : public QObject
{
    Q_OBJECT
public:
    PathsHelper(QComboBox* videoFolder, QAbstractButton* videoBrowse, QComboBox* photoFolder,
                QAbstractButton* photoBrowse, const std::shared_ptr<PathsSettings>& pathsSettings,
                QWidget* parent);
    ~PathsHelper() override;

    // The chosen folder of that kind, absolute, with forward separators.
    QString ExportProjectDir(SharingFileType kind) const;
    std::shared_ptr<PathsSettings> GetPathsSettings() const;

private:
    class Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
