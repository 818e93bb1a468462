/*
 * Refuses a recording when the results folder cannot be used or its volume has too little free
 * space. Check finds the nearest existing folder, asks for the free bytes there and reports a
 * refusal through ShowRefusal, whose alert can lead to the file preferences. Activate repeats the
 * same check, so a refusal may show an alert at that stage too.
 */
#include "Korvel/Rv/Module/Capturing/DiskSpace.h"

#include "Capture/Messages.h"
#include "Korvel/App/ILinksManager.h"
#include "Korvel/Rv/UserSettings/PathsSettings.h"
#include "Korvel/Util/AlertBox.h"
#include "Korvel/Util/PathUtils.h"
#include "Korvel/ioPath.h"
#include "ParentProvider/ParentProvider.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>

#include <glog/logging.h>

namespace Korvel::Rv::Module::Capturing
{
namespace
{
// Serves both as the target inside the message and as the value the link handler compares with, so
// the two cannot drift apart.
const char FILES_LINK[] = "rvm://ShowSettingsDialog/Files";

// The path itself when it exists, else its nearest existing parent; empty when none exists.
Korvel::ioPath NearestExisting(Korvel::ioPath path)
{
    // For /videos/new/today with only /videos present, the walk goes from today to new to /videos
    // and returns that.
    while (!path.empty() && !path.exists())
    {
        Korvel::ioPath parent = path.parent_path();
        // A path that is its own parent cannot be shortened further; without this exit the loop
        // would not end.
        if (parent == path)
            return {};
        path = std::move(parent);
    }
    return path;
}
}

DiskSpace::DiskSpace(const std::shared_ptr<PathsSettings>& paths, const std::shared_ptr<App::ILinksManager>& links,
                     const std::shared_ptr<UI::ParentProvider>& parents)
    : m_paths(paths), m_links(links), m_parents(parents)
{
}

DiskSpace::~DiskSpace() = default;

bool DiskSpace::Check()
{
    // The results folder need not exist yet, and the free space is asked of a folder that does.
    const Korvel::ioPath folder = NearestExisting(Korvel::ioPath(m_paths->GetResultsFolderPath().toStdString()));
    if (folder.empty())
    {
        ShowRefusal(Messages::GetInvalidDestinationPathMessage());
        return false;
    }
    const std::int64_t freeBytes = Util::GetAvailableDiskSpace(folder);
    // Exactly the minimum is not enough. The negative failure value also falls through to the
    // tests below.
    if (freeBytes > MINIMUM_FREE_BYTES)
        return true;
    if (freeBytes < 0)
    {
        // The volume could not be asked: the folder cannot be used, whatever space it has.
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": the free space of '" << folder.utf8string() << "' is not known";
        ShowRefusal(Messages::GetInvalidDestinationPathMessage());
        return false;
    }
    LOG(WARNING) << __PRETTY_FUNCTION__ << ": freeSize=" << freeBytes << "; min required=" << MINIMUM_FREE_BYTES;
    // The placeholders stand for the opening and closing link tags, so a translation can put the
    // link around its own words.
    ShowRefusal(QCoreApplication::translate("CaptureControllerWrapper",
                                            "Could not start recording because there is not enough disk space. "
                                            "Free more disk space and try again. Or set a different disk drive for "
                                            "storing output videos in %1File Preferences%2. ")
                    .arg(QStringLiteral("<a href='%1'>").arg(QLatin1String(FILES_LINK)), QStringLiteral("</a>")));
    return false;
}

bool DiskSpace::Activate()
{
    // The space may have shrunk since the earlier check, so it is measured again.
    return Check();
}

bool DiskSpace::Deactivate()
{
    // Activation reserves nothing, so there is nothing to undo.
    return true;
}

void DiskSpace::ShowRefusal(const QString& message) const
{
    Util::AlertBox alert(Util::AlertBox::Error, QString(), message, QMessageBox::Ok | QMessageBox::Cancel,
                         m_parents->GetParent());
    // The handlers copy this shared pointer and so hold the links manager themselves.
    const std::shared_ptr<App::ILinksManager>& links = m_links;
    // The link in the text closes the alert and opens the file preferences.
    for (QLabel* label : alert.findChildren<QLabel*>())
    {
        label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        // Keeps Qt from passing the link to the desktop, so that linkActivated is emitted instead.
        label->setOpenExternalLinks(false);
        // With the alert as context the connection ends with it, which keeps the captured
        // reference valid.
        QObject::connect(label, &QLabel::linkActivated, &alert, [&alert, links](const QString& link) {
            if (link != QLatin1String(FILES_LINK))
                return;
            // Closes the alert before the preferences open; the captured objects live on until
            // Exec returns.
            alert.reject();
            links->OpenUrl(link);
        });
    }
    // Only the label changes: the button still acts as Ok and closes the alert itself, so its
    // handler needs no reject().
    QAbstractButton* preferences = alert.button(QMessageBox::Ok);
    preferences->setText(QCoreApplication::translate("CaptureControllerWrapper", "File Preferences"));
    QObject::connect(preferences, &QAbstractButton::clicked, &alert,
                     [links] { links->OpenUrl(QString::fromLatin1(FILES_LINK)); });
    alert.Exec();
}
}
