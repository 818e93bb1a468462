#pragma once

// The services of a Google Drive share over stores and folders of a test, with the drive client
// signed in to the fake drive.

#include "GoogleDriveTestSupport.h"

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
