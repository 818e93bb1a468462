/*
 * Links the dialog's folder list with the stored save path. A choice in the list is written to the
 * settings, and a path reported by the settings is selected in the list, after being added if it
 * is new. The object is registered with the settings for its whole life.
 */
#include "PathsHelper.h"

#include <Korvel/Rv/UserSettings/PathsSettings.h>
#include <RvUiWidgets/ModalChoosers.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QSignalBlocker>

namespace Korvel::Rv::Service::Sharing::YouTube::UI
{
PathsHelper::PathsHelper(QComboBox* folder, QAbstractButton* browse, QWidget* parent,
                         const std::shared_ptr<PathsSettings>& pathsSettings)
    : QObject(parent), m_folder(folder), m_parent(parent), m_pathsSettings(pathsSettings)
{
    // Runs before the connection below exists, so showing the stored path does not write it back.
    UserSelectedSavePathChanged(m_pathsSettings->GetUserSelectedSavePath());
    connect(m_folder, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int) { m_pathsSettings->SetUserSelectedSavePath(ExportProjectDir()); });
    connect(browse, &QAbstractButton::clicked, this, &PathsHelper::Browse);
    m_pathsSettings->RegisterEventHandler(this);
}

PathsHelper::~PathsHelper()
{
    m_pathsSettings->UnregisterEventHandler(this);
}

QString PathsHelper::ExportProjectDir() const
{
    return QDir::fromNativeSeparators(QDir(m_folder->currentText()).absolutePath());
}

void PathsHelper::UserSelectedSavePathChanged(const QString& path)
{
    // QDir would take an empty path for the current directory, so it is dropped and the selection
    // stays.
    if (path.isEmpty())
        return;
    const QString shown = QDir::toNativeSeparators(QDir(path).absolutePath());
    int index = m_folder->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
    {
        m_folder->addItem(QIcon(), shown);
        index = m_folder->count() - 1;
    }
    const QSignalBlocker blocker(m_folder);
    m_folder->setCurrentIndex(index);
}

void PathsHelper::Browse()
{
    // This object may be destroyed while the chooser is open; the pointer is then null and no
    // member is touched.
    const QPointer<PathsHelper> alive(this);
    const QString chosen = Korvel::Rv::UI::ChooseExistingDirectory(
        m_parent, QCoreApplication::translate("YouTubeSharingWidget", "Save to"), ExportProjectDir());
    if (alive)
        UserSelectedSavePathChanged(chosen);
}
}
