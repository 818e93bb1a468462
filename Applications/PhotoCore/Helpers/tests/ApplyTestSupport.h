/*
 * Gives each test a fresh undo storage, timer and core settings. SetUp creates the storage, and
 * Open then supplies the frame and drawable size the helpers read from it.
 */
#pragma once

// The undo storage the apply helpers reach, in a private temporary folder, holding one step.

#include "BlocksTestSupport.h"

#include <Korvel/PhotoCore/IPhotoCoreUndo.h>
#include <Korvel/PhotoCore/SettingsCore.h>

#include <Korvel/Core/Statistics.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

namespace ApplyTest
{
using namespace BlocksTest;
using namespace Korvel::PhotoCore;

class UndoFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { InitializeMediaCore(); }

    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_EQ(QFile::permissions(m_folder.path()) & (QFile::ReadGroup | QFile::ReadOther), 0)
            << "the swap folder is the user's alone";
        // Shared through a pointer, so copies of the naming function go on counting together and
        // no name repeats within a test.
        auto counter = std::make_shared<std::atomic<int>>(0);
        undo = IPhotoCoreUndo::Create(Korvel::ioPath(m_folder.path().toStdString()),
                                      [counter] { return "frame-" + std::to_string((*counter)++); });
    }

    // Makes the frame the current step, without a selection.
    void Open(const FramePtr& frame)
    {
        undo->Add(SettingsCore(), frame, nullptr, Info());
        // Set apart from the step itself, because helpers read the size from here.
        undo->SetDrawableFrameInfo(frame->GetFrameInfo());
    }

    // Declared before undo and so destroyed after it: the storage is gone before its folder is
    // removed.
    QTemporaryDir m_folder;
    Core::PerformanceTimer timer;
    IPhotoCoreUndo::Ptr undo;
    SettingsCore core;
};
}
