/*
 * Drives CaptureOverlayManager with recording overlays and checks which calls reach which overlay.
 * The overlays of a test write to one shared journal, so a single comparison covers the calls,
 * their arguments and their order across overlays.
 */
#include "Capture/CaptureOverlayManager.h"

#include "Fakes.h"

#include <gtest/gtest.h>

namespace
{
using Korvel::Rv::CaptureOverlayManager;
using Journal = std::vector<std::string>;

class Overlay : public Korvel::Rv::ICaptureOverlay
{
public:
    Overlay(Journal& journal, std::string name)
        : m_journal(journal)
        , m_name(std::move(name))
    {
    }
    void StartCapturing(const QRect& area, double scale) override
    {
        // Throws before the journal and the flag are touched, so a failed start leaves no trace in
        // either.
        if (failStart)
            throw std::runtime_error("overlay failed");
        // std::to_string prints a double with six decimals, so a scale of 2.0 is recorded as
        // "2.000000". Of the area only the width is recorded.
        m_journal.push_back(m_name + " start " + std::to_string(area.width()) + " " + std::to_string(scale));
        capturing = true;
    }
    void StopCapturing() override
    {
        m_journal.push_back(m_name + " stop");
        capturing = false;
    }
    bool IsCapturing() const override { return capturing; }
    void ClearFrame(const boost::intrusive_ptr<Korvel::Proc::IDataVideo>& frame) override
    {
        m_journal.push_back(m_name + (frame ? " clear frame" : " clear null"));
    }
    void ClearFrame(QImage&) override { m_journal.push_back(m_name + " clear image"); }

    bool capturing = false;
    bool failStart = false;

private:
    Journal& m_journal;
    std::string m_name;
};

class OverlayManagerTest : public testing::Test
{
protected:
    // Members are destroyed in reverse order: the manager first, then the two overlays, then the
    // journal they refer to.
    Journal journal;
    Overlay first{journal, "first"};
    Overlay second{journal, "second"};
    CaptureOverlayManager manager;
};

TEST_F(OverlayManagerTest, ForwardsToEveryOverlayOnceInRegistrationOrder)
{
    manager.RegisterOverlay(&first);
    manager.RegisterOverlay(&second);
    // A repeated registration and a null one must both be ignored: the expected journal has one
    // line per overlay and call.
    manager.RegisterOverlay(&first);
    manager.RegisterOverlay(nullptr);
    QImage image;
    manager.StartCapturing(QRect(0, 0, 100, 50), 2.0);
    manager.ClearFrame(nullptr);
    manager.ClearFrame(image);
    manager.StopCapturing();
    EXPECT_EQ((Journal{"first start 100 2.000000", "second start 100 2.000000", "first clear null", "second clear null",
                       "first clear image", "second clear image", "first stop", "second stop"}),
              journal);
}

TEST_F(OverlayManagerTest, UnregisteringOnceRemovesTheOverlay)
{
    manager.RegisterOverlay(&first);
    manager.RegisterOverlay(&first);
    // Registrations are not counted, so one removal undoes both.
    manager.UnregisterOverlay(&first);
    manager.UnregisterOverlay(nullptr);
    manager.ClearFrame(Fakes::MakeFrame(0));
    EXPECT_TRUE(journal.empty());
}

TEST_F(OverlayManagerTest, LateOverlayJoinsARunningCaptureUnlessAlreadyCapturing)
{
    manager.StartCapturing(QRect(0, 0, 640, 480), 1.5);
    // Marked as capturing beforehand, so the manager must not start it again. Only the first
    // overlay is started, with the area and scale of the running capture.
    second.capturing = true;
    manager.RegisterOverlay(&first);
    manager.RegisterOverlay(&second);
    EXPECT_EQ((Journal{"first start 640 1.500000"}), journal);

    manager.StopCapturing();
    journal.clear();
    Overlay third(journal, "third");
    manager.RegisterOverlay(&third);
    EXPECT_TRUE(journal.empty());
}

TEST_F(OverlayManagerTest, FailingOverlayLeavesTheStateAsItWas)
{
    // The failing overlay is registered first, so its exception also keeps the second one from
    // being started.
    first.failStart = true;
    manager.RegisterOverlay(&first);
    manager.RegisterOverlay(&second);
    EXPECT_THROW(manager.StartCapturing(QRect(0, 0, 10, 10), 1.0), std::runtime_error);
    EXPECT_TRUE(journal.empty());

    // Not capturing: a new overlay is not started.
    Overlay third(journal, "third");
    manager.RegisterOverlay(&third);
    EXPECT_TRUE(journal.empty());
}
}
