/*
 * Connects two folder boxes, one for videos and one for screenshots, with the path settings. Impl
 * observes the settings and selects a changed path in its box, while the lambdas in the
 * constructor write an announced change of selection to the settings. ExportProjectDir reads the
 * folder from the box, not from the settings.
 */
#include "PathsHelper.h"

#include <Korvel/NotNull.h>
#include <Korvel/Rv/UserSettings/IPathsSettingsObserver.h>
#include <Korvel/Rv/UserSettings/PathsSettings.h>
#include <RvUiWidgets/ModalChoosers.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QPointer>

namespace Korvel::Rv::Service::Sharing::GoogleDrive
{
namespace
{
// Shows `path` in the chooser: added once, selected without announcing it.
void SelectFolder(QComboBox* folders, const QString& path)
{
    if (path.isEmpty())
        return;
    // Gives each folder one spelling, so that findText can detect duplicates: on Windows both
    // "C:/Video" and "C:/Video/" become "C:\Video".
    const QString folder = QDir::toNativeSeparators(QDir(path).absolutePath());
    if (folders->findText(folder, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        folders->addItem(folder);
    // Otherwise selecting a path announced by the settings would write it straight back to them
    // through currentIndexChanged.
    const bool wasBlocked = folders->blockSignals(true);
    folders->setCurrentIndex(folders->findText(folder, Qt::MatchExactly | Qt::MatchCaseSensitive));
    folders->blockSignals(wasBlocked);
}
}

class PathsHelper::Impl : public IPathsSettingsObserver
{
public:
    Impl(QComboBox* videoFolder, QComboBox* photoFolder, const std::shared_ptr<PathsSettings>& settings,
         QWidget* parent)
        : videoFolder(videoFolder), photoFolder(photoFolder), settings(settings), parent(parent)
    {
    }

    // The boxes follow the two user-selected paths only, so these three notifications are ignored.
    void ResultFolderPathChanged(const QString&) override {}
    void ScreenshotFolderPathChanged(const QString&) override {}
    void OnScreenshotFileExtChanged(const QString&) override {}
    void UserSelectedSavePathChanged(const QString& path) override
    {
        if (videoFolder)
            SelectFolder(videoFolder, path);
    }
    void UserSelectedScreenshotPathChanged(const QString& path) override
    {
        if (photoFolder)
            SelectFolder(photoFolder, path);
    }

    QComboBox* Chooser(SharingFileType kind) const
    {
        return kind == SharingFileType::Image ? photoFolder.data() : videoFolder.data();
    }

    QString Folder(SharingFileType kind) const
    {
        QComboBox* chooser = Chooser(kind);
        // Turns the box's native text back into Qt's forward slashes. Without a box, or with empty
        // text, QDir stands for the current directory, and that is what is returned.
        return QDir::fromNativeSeparators(QDir(chooser ? chooser->currentText() : QString()).absolutePath());
    }

    void Browse(SharingFileType kind)
    {
        QPointer<QComboBox> chooser = Chooser(kind);
        // Once this modal call returns, only local variables are used, because the helper is a
        // child of the same parent widget and may have been destroyed with it. SelectFolder
        // ignores an empty result.
        const QString chosen = Korvel::Rv::UI::ChooseExistingDirectory(
            parent, QCoreApplication::translate("GoogleDriveSharingDialog", "Save to"), Folder(kind));
        // The chooser's own loop may have closed the dialog.
        if (chooser)
            SelectFolder(chooser, chosen);
    }

    QPointer<QComboBox> videoFolder;
    QPointer<QComboBox> photoFolder;
    Korvel::NotNull<std::shared_ptr<PathsSettings>> settings;
    QPointer<QWidget> parent;
};

PathsHelper::PathsHelper(QComboBox* videoFolder, QAbstractButton* videoBrowse, QComboBox* photoFolder,
                         QAbstractButton* photoBrowse, const std::shared_ptr<PathsSettings>& pathsSettings,
                         QWidget* parent)
    : QObject(parent), m_impl(std::make_unique<Impl>(videoFolder, photoFolder, pathsSettings, parent))
{
    // Done before the boxes are connected: adding the first entry to an empty box changes its
    // index, which would write the path back to the settings.
    m_impl->UserSelectedSavePathChanged(m_impl->settings->GetUserSelectedSavePath());
    m_impl->UserSelectedScreenshotPathChanged(m_impl->settings->GetUserSelectedScreenshotPath());
    connect(videoFolder, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { m_impl->settings->SetUserSelectedSavePath(ExportProjectDir(SharingFileType::Video)); });
    connect(photoFolder, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { m_impl->settings->SetUserSelectedScreenshotPath(ExportProjectDir(SharingFileType::Image)); });
    connect(videoBrowse, &QAbstractButton::clicked, this, [this] { m_impl->Browse(SharingFileType::Video); });
    connect(photoBrowse, &QAbstractButton::clicked, this, [this] { m_impl->Browse(SharingFileType::Image); });
    // Registered by raw pointer, hence the destructor must unregister it before Impl is destroyed.
    m_impl->settings->RegisterEventHandler(m_impl.get());
}

PathsHelper::~PathsHelper()
{
    m_impl->settings->UnregisterEventHandler(m_impl.get());
}

QString PathsHelper::ExportProjectDir(SharingFileType kind) const
{
    return m_impl->Folder(kind);
}

std::shared_ptr<PathsSettings> PathsHelper::GetPathsSettings() const
{
    return m_impl->settings;
}
}
