#pragma once

// A recording statistics handler that any thread may call, and an engine opened on a small
// picture in a private folder.

#include "../../CoreUtil/tests/BlocksTestSupport.h"

#include <Korvel/PhotoCore/IPhotoCore.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace StatisticsTest
{
using namespace BlocksTest;
using namespace Korvel::PhotoCore;
using Params = IStatisticsEventHandler::Params;

// Records what it receives, in order, under a lock; `during` runs inside every delivery.
class RecordingHandler final : public IStatisticsEventHandler
{
public:
    struct Event
    {
        std::string handler;
        std::string name;
        Params params;
        bool once;
        bool operator==(const Event& other) const
        {
            return handler == other.handler && name == other.name && params == other.params && once == other.once;
        }
    };

    // Handlers sharing one log record the order in which they were reached.
    explicit RecordingHandler(std::string label = "handler", std::shared_ptr<std::vector<Event>> log = nullptr,
                              std::shared_ptr<std::mutex> mutex = nullptr)
        : m_label(std::move(label)), m_log(log ? log : std::make_shared<std::vector<Event>>()),
          m_mutex(mutex ? mutex : std::make_shared<std::mutex>())
    {
    }

    void HandleStatisticsEvent(const std::string&, const Params&) override { ADD_FAILURE() << "the engine tracks"; }
    void Track(const std::string& name, const Params& params) override { Add(name, params, false); }
    void TrackOnce(const std::string& name, const Params& params) override { Add(name, params, true); }

    std::vector<Event> Events() const
    {
        std::lock_guard<std::mutex> lock(*m_mutex);
        return *m_log;
    }

    std::function<void(const std::string& name)> during;

private:
    void Add(const std::string& name, const Params& params, bool once)
    {
        {
            std::lock_guard<std::mutex> lock(*m_mutex);
            m_log->push_back({m_label, name, params, once});
        }
        // Outside the lock: a handler that reports again records again.
        if (during)
            during(name);
    }

    std::string m_label;
    std::shared_ptr<std::vector<Event>> m_log;
    std::shared_ptr<std::mutex> m_mutex;
};

// An engine as the application opens one, with its statistics handler.
inline IPhotoCore::Ptr OpenEngine(const TemporaryFolder& folder, IStatisticsEventHandler* handler,
                                  const std::string& fileName = "/pictures/holiday.jpg", std::uint32_t width = 8,
                                  std::uint32_t height = 6)
{
    InitializeMediaCore();
    IPhotoCore::Initializer init;
    init.versionNumber = "1.0";
    init.temporaryDir = folder.Path();
    init.frame = MakeFrame(PIX_FMT_RGB24, width, height,
                           [](std::uint32_t x, std::uint32_t y, std::uint32_t b) { return std::uint8_t(x * 20 + y * 3 + b); });
    init.filePath = fileName;
    init.statisticsHandler = handler;
    init.nameGenerator = [n = 0]() mutable { return "swap" + std::to_string(++n); };
    return IPhotoCore::Create(init);
}
}
