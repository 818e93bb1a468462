#pragma once

// Recordings the chooser and the dialog describe, made with the ffmpeg program: 1366x768 at
// 30 fps as the recorder writes them (H.264 baseline with a key frame every second), with and
// without sound.

#include "TestPresets.h"

#include <MMWidgets/MMPresetsWidget.h>

#include <Korvel/App/MemorySettingsManager.h>
#include <Korvel/Rv/ConvertationSettings/ConvertationSettingsController.h>
#include <Korvel/Rv/Project/MixedProjectStreamsBuilder.h>
#include <Korvel/Rv/Project/Project.h>
#include <MuxerFactory/Testing/MediaCore.h>

#include <QApplication>
#include <QComboBox>
#include <QStandardItemModel>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

namespace MMWidgetsTesting
{
// `seconds` of a moving picture; `sound` adds a tone.
inline std::string Recording(const std::string& name, int seconds, bool sound, int fps = 30,
                             const char* size = "1366x768")
{
    const std::string path = MediaFixtures::Folder() + "/" + name + ".mp4";
    if (std::filesystem::exists(path))
        return path;
    const QString duration = QString::number(seconds);
    QStringList arguments{"-f", "lavfi", "-i", QString("testsrc2=s=%1:r=%2:d=%3").arg(size).arg(fps).arg(duration)};
    if (sound)
        arguments << "-f" << "lavfi" << "-i" << QString("sine=frequency=440:sample_rate=48000:duration=%1").arg(duration);
    arguments << "-c:v" << "libx264" << "-preset" << "ultrafast" << "-profile:v" << "baseline" << "-g"
              << QString::number(fps) << "-keyint_min" << QString::number(fps) << "-sc_threshold" << "0" << "-pix_fmt"
              << "yuv420p";
    if (sound)
        arguments << "-c:a" << "aac";
    return MediaFixtures::RunFfmpeg(arguments, path) ? path : std::string();
}

// A chooser wired as the export dialog wires it: conversion settings, the real settings
// controller over a store in memory, the catalogue built into the preset library.
class ChooserFixture
{
public:
    ChooserFixture()
        : store(std::make_shared<Korvel::App::MemorySettingsManager>())
        , controller(std::make_shared<Korvel::Rv::ConvertationSettingsController>(store))
        , settings(NewConvertationSettings())
    {
        MuxerFactoryTesting::StartMediaCoreWithMuxer();
        controller->SetPathToResources(Korvel::ioPath(MediaFixtures::Folder()) / "no-resources");
        widget = std::make_unique<Korvel::Rv::UI::MMPresetsWidget>();
        QObject::connect(widget.get(), &Korvel::Rv::UI::MMPresetsWidget::PresetSelected,
                         [this](PresetPtr preset) { selected.push_back(preset); });
        widget->SetConvertationSettings(settings);
    }

    void Load(const std::string& file)
    {
        project = std::make_shared<Korvel::Rv::Project>(Korvel::ioPath(file));
        auto streams = std::make_shared<Korvel::Rv::MixedProjectStreamsBuilder>();
        streams->SetProject(project);
        builder = streams;
        widget->SetProject(project, builder);
        // The copy check answers from a worker: the chooser is looked at once it has.
        EXPECT_TRUE(QTest::qWaitFor([this] { return widget->IsCopyCheckFinished(); }, 30000))
            << "the copy check answered";
    }

    template <class Child>
    Child* Find(const char* name) const
    {
        return widget->findChild<Child*>(QLatin1String(name));
    }

    QComboBox* Presets() const { return Find<QComboBox>("presetsComboBox"); }

    int IndexOf(const char* id) const { return Presets()->findData(QString(id)); }

    void Select(const char* id) const { Presets()->setCurrentIndex(IndexOf(id)); }

    QStandardItem* Item(const char* id) const
    {
        return qobject_cast<QStandardItemModel*>(Presets()->model())->item(IndexOf(id));
    }

    std::shared_ptr<Korvel::App::ISettingsManager> store;
    std::shared_ptr<Korvel::Rv::ConvertationSettingsController> controller;
    std::shared_ptr<Korvel::Rv::ConvertationSettings> settings;
    std::unique_ptr<Korvel::Rv::UI::MMPresetsWidget> widget;
    std::shared_ptr<const Korvel::Rv::IProject> project;
    std::shared_ptr<const Korvel::Rv::IProjectStreamsBuilder> builder;
    std::vector<PresetPtr> selected;
};
}
