/*
 * Supplies real folders of media files and a minimal settings object to tests that need files on
 * disk with chosen times. A test adds files first, each getting its modification time after its
 * content is written, and then starts the folder checkers, which watch the same temporary root.
 * The settings object stores a list of excluded projects in memory, where a test can read it
 * directly.
 */
#pragma once

// Folders of recordings and screenshots with chosen modification times, and the settings the
// history panel keeps its excluded files in.

#include <FS/DirectoryChecker.h>
#include <Korvel/Rv/UserSettings/IUiSettings.h>
#include <Lumetra/Testing/MediaFixtures.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <memory>
#include <utime.h>

namespace HistoryPanelTesting
{
// Needs a void return type, because ASSERT_EQ leaves the function with a plain return. A failure
// ends this helper and marks the test failed, but the caller still goes on.
inline void SetModified(const QString& path, time_t seconds)
{
    // The first value is the access time and the second the modification time, both in whole
    // seconds since the epoch.
    const utimbuf times{seconds, seconds};
    ASSERT_EQ(0, ::utime(QFile::encodeName(path).constData(), &times));
}

// Only the excluded files are kept; the rest answers defaults.
class ExcludedProjectsSettings : public Korvel::Rv::IUiSettings
{
public:
    // Observers are dropped, so storing a new list of exclusions notifies nobody.
    void RegisterEventHandler(Korvel::Rv::IUiSettingsObserver*) override {}
    void UnregisterEventHandler(Korvel::Rv::IUiSettingsObserver*) override {}
    bool IsShowCountdownWindow() const override { return false; }
    void SetShowCountdownWindow(bool) override {}
    std::chrono::microseconds GetCountdownDuration() const override { return {}; }
    void SetCountdownDuration(std::chrono::microseconds) override {}
    bool IsCaptureFrameBlinkingDisabled() const override { return false; }
    void SetCaptureFrameBlinkingDisabled(bool) override {}
    bool IsShowCapturePanel() const override { return false; }
    void SetShowCapturePanel(bool) override {}
    bool IsSoundNotificationEnabled() const override { return false; }
    void SetSoundNotificationEnabled(bool) override {}
    bool IsSoundNotificationEnabled(Korvel::Rv::SoundNotificationType) const override { return false; }
    Korvel::ioPath GetSoundNotificationPath(Korvel::Rv::SoundNotificationType) const override { return {}; }
    bool IsSelectingWindowPanesEnabled() const override { return false; }
    void SetSelectingWindowPanesEnabled(bool) override {}
    Korvel::Rv::OpenActionForFastCapture GetOpenActionOnVideoFastCaptureFinish() const override { return {}; }
    void SetOpenActionOnVideoFastCaptureFinish(Korvel::Rv::OpenActionForFastCapture) override {}
    Korvel::Rv::OpenActionForFastCapture GetOpenActionOnPhotoFastCaptureFinish() const override { return {}; }
    void SetOpenActionOnPhotoFastCaptureFinish(Korvel::Rv::OpenActionForFastCapture) override {}
    bool IsFitVideoToPlayerEnabled() const override { return false; }
    void SetFitVideoToPlayerEnabled(bool) override {}
    QList<ExcludedProjectInfo> GetExcludedProjects() const override { return excluded; }
    // Replaces the whole list, so a caller that wants to add an entry has to pass the earlier ones
    // too.
    void SetExcludedProjects(const QList<ExcludedProjectInfo>& projects) override { excluded = projects; }

    QList<ExcludedProjectInfo> excluded;
};

// A videos folder and a screenshots folder, each with its started checker.
class Folders
{
public:
    // Creates the two folders only. The checkers do not watch anything until Start is called.
    Folders()
    {
        QDir(root.path()).mkdir("videos");
        QDir(root.path()).mkdir("shots");
    }

    // An empty stand-in file is enough where no preview is read.
    QString AddVideo(const QString& name, time_t modified, const QString& source = {})
    {
        return Add(root.path() + "/videos/" + name, modified, source);
    }

    QString AddScreenshot(const QString& name, time_t modified, const QColor& colour = Qt::black,
                          const QSize& size = {32, 24})
    {
        const QString path = root.path() + "/shots/" + name;
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(colour);
        EXPECT_TRUE(picture.save(path)) << path.toStdString();
        SetModified(path, modified);
        return path;
    }

    // The paths and name filters here match where AddVideo and AddScreenshot write. If the first
    // assertion fails, the screenshot checker is not started.
    void Start()
    {
        ASSERT_TRUE(videoWatcher.StartWatching(root.path() + "/videos", {"*.mp4"}, nullptr, 0));
        ASSERT_TRUE(screenshotWatcher.StartWatching(root.path() + "/shots", {"*.png", "*.jpg", "*.JPG", "*.bmp"}, nullptr, 0));
    }

    void Check()
    {
        videoWatcher.CheckFolder();
        screenshotWatcher.CheckFolder();
    }

    // Declared before the checkers, so it is destroyed after them and the folders outlive whatever
    // watches them.
    QTemporaryDir root;
    Korvel::Rv::DirectoryChecker videoWatcher;
    Korvel::Rv::DirectoryChecker screenshotWatcher;

private:
    static QString Add(const QString& path, time_t modified, const QString& source)
    {
        if (source.isEmpty())
        {
            // The block closes the file before its time is set below.
            QFile file(path);
            file.open(QIODevice::WriteOnly);
        }
        else
        {
            QFile::copy(source, path);
        }
        // Has to come last, since creating or writing the file sets its time to the present.
        SetModified(path, modified);
        return path;
    }
};
}
