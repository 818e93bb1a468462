#pragma once

// The program's Google Drive client signed in to the fake online services, and a text of a
// folder tree for comparisons.

#include <SocialProtocolRig.h>

#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace GoogleDriveTesting
{
using Korvel::Social::GoogleDriveProtocol;
using Lumetra::Testing::FakeOnlineServices;

// "Title[Child,Child[Grandchild]]", children in the tree's order.
inline QString TreeText(const QTreeWidgetItem* item)
{
    QString text = item->text(0);
    if (item->childCount() == 0)
        return text;
    QStringList children;
    for (int i = 0; i < item->childCount(); ++i)
        children << TreeText(item->child(i));
    return text + "[" + children.join(",") + "]";
}

inline QString TreeText(const QTreeWidget& tree)
{
    return tree.topLevelItemCount() == 1 ? TreeText(tree.topLevelItem(0)) : QStringLiteral("<no single root>");
}

// The drive client of the program, with its addresses at the fake services.
template <class Protocol = GoogleDriveProtocol>
class SignedInDrive
{
public:
    SignedInDrive() : protocol(std::make_shared<Protocol>(Setup(rig))) {}

    // The addresses at the fake services; the file links are those of the drive's web site, as
    // the program's settings give them.
    static Korvel::Social::ProtocolSetup Setup(const SocialProtocolTesting::SocialProtocolRig& rig)
    {
        Korvel::Social::ProtocolSetup setup = rig.Setup("GoogleDrive");
        setup.config.linkBaseUrl = "https://drive.google.com";
        return setup;
    }

    // Signs in through the browser; false when that failed.
    bool SignIn() { return rig.SignInThroughBrowser(*protocol) == Korvel::Social::RequestResult::Done; }

    FakeOnlineServices& Fake() { return rig.fake; }

    void AddFolders(const QList<FakeOnlineServices::DriveFolder>& folders)
    {
        for (const FakeOnlineServices::DriveFolder& folder : folders)
            rig.fake.AddDriveFolder(folder);
    }

    SocialProtocolTesting::SocialProtocolRig rig;
    std::shared_ptr<Protocol> protocol;
};
}

#include <Korvel/App/LinksGenerator.h>
#include <Korvel/App/MemorySettingsManager.h>
#include <Korvel/Rv/ConvertationSettings/ConvertationSettingsController.h>
#include <Korvel/Rv/Project/MixedProjectStreamsBuilder.h>
#include <Korvel/Rv/Project/Project.h>
#include <Korvel/Testing/Settings/SettingsBundle.h>
#include <MuxerFactory/Testing/MediaCore.h>
#include <WidgetFixtures.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace GoogleDriveTesting
{
// The settings' drive client is the one given.
class DriveSocialSettings : public Korvel::Rv::SocialSettings
{
public:
    DriveSocialSettings(const std::shared_ptr<Korvel::Rv::IProductSettingsManager>& product,
                        std::shared_ptr<Korvel::Social::GoogleDriveProtocol> drive)
        : SocialSettings(product, std::make_shared<Korvel::Rv::NullSocialProtocolFactory>()), m_drive(std::move(drive))
    {
    }
    std::shared_ptr<Korvel::Social::GoogleDriveProtocol> GoogleDriveProtocol() override { return m_drive; }

private:
    std::shared_ptr<Korvel::Social::GoogleDriveProtocol> m_drive;
};

// The services a Google Drive share uses, over stores and folders of the test, with the drive
// client signed in to the fake drive, and the files to share.
class DriveServices
{
public:
    DriveServices()
        : social(std::make_shared<DriveSocialSettings>(stores.product, drive.protocol))
        , controller(std::make_shared<Korvel::Rv::ConvertationSettingsController>(
              std::make_shared<Korvel::App::MemorySettingsManager>()))
        , links(std::make_shared<Korvel::App::LinksGenerator>(stores.customization, settings.lookAndFeel,
                                                             std::make_shared<Korvel::App::MemorySettingsManager>()))
    {
        MuxerFactoryTesting::StartMediaCoreWithMuxer();
        controller->SetPathToResources(Korvel::ioPath(MediaFixtures::Folder()) / "no-resources");
        QDir().mkpath(Folder("results"));
        QDir().mkpath(Folder("videos"));
        QDir().mkpath(Folder("screenshots"));
        settings.paths->SetResultsFolderPath(Folder("results"));
        settings.paths->SetUserSelectedSavePath(Folder("videos"));
        settings.paths->SetUserSelectedScreenshotPath(Folder("screenshots"));
    }

    QString Folder(const QString& name) const { return files.filePath(name); }

    // A still of 320x200 under `name`.
    std::string Still(const QString& name = QStringLiteral("shot.png")) const
    {
        QImage image(320, 200, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = files.filePath(name);
        image.save(path);
        return path.toStdString();
    }

    // A short recording with sound under `name`.mp4.
    std::string Clip(const QString& name = QStringLiteral("clip")) const
    {
        const std::string made = MMWidgetsTesting::Recording("google_drive_clip", 1, true, 30, "320x240");
        const QString path = files.filePath(name + ".mp4");
        QFile::remove(path);
        QFile::copy(QString::fromStdString(made), path);
        return path.toStdString();
    }

    QTemporaryDir files;
    SignedInDrive<> drive;
    Korvel::Testing::SettingsStores stores;
    Korvel::Testing::SettingsBundle settings{stores};
    std::shared_ptr<DriveSocialSettings> social;
    std::shared_ptr<Korvel::Rv::ConvertationSettingsController> controller;
    std::shared_ptr<Korvel::Rv::MixedProjectStreamsBuilder> streams = std::make_shared<Korvel::Rv::MixedProjectStreamsBuilder>();
    std::shared_ptr<Korvel::App::LinksGenerator> links;
};
}
