#pragma once

// Recording participants and handlers for the undo manager.

#include <Korvel/PhotoCore/IDrawerEventHandler.h>
#include <Korvel/PhotoCore/IUndoManager.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace UndoTest
{
using namespace Korvel::PhotoCore;

// Calls of all participants, in order: "a.undo", "b.redo", "a.truncate".
using CallLog = std::vector<std::string>;

class Participant : public IMultiUndoItem
{
public:
    Participant(std::string name, CallLog& log) : m_name(std::move(name)), m_log(log) {}

    void MultiUndo() override { Move("undo", -1); }
    void MultiRedo() override { Move("redo", +1); }
    const std::string& GetMultiName() const override { return m_name; }
    void Truncate() override { m_log.push_back(m_name + ".truncate"); }
    Korvel::Index GetLastActiveFrameIndex() const override { return lastFrame; }

    int position = 0;
    int failuresLeft = 0;        // throw on the next calls of failOn
    std::string failOn = "undo"; // "undo" or "redo"
    Korvel::Index lastFrame = NO_INDEX;
    // Where the participant raises a frame event of its own at each move.
    IDrawerEventHandler* raiseTo = nullptr;

private:
    void Move(const std::string& what, int step)
    {
        if (what == failOn && failuresLeft > 0)
        {
            --failuresLeft;
            throw std::runtime_error(m_name + " cannot " + what);
        }
        position += step;
        m_log.push_back(m_name + "." + what);
        if (raiseTo)
        {
            IDrawerEventHandler::DrawerEventFrame event;
            event.reason = step < 0 ? IDrawerEventHandler::FRAME_REASON_UNDO : IDrawerEventHandler::FRAME_REASON_REDO;
            raiseTo->HandleFrame(event);
        }
    }

    std::string m_name;
    CallLog& m_log;
};

// Writes every event it receives as text: "undo", "save", "tool:5", "frame:3", "shape:7"
// (the shape's index), "temporary", "foreground".
class Recorder : public IDrawerEventHandler
{
public:
    std::vector<std::string> events;
    std::function<void(const std::string&)> onEvent;

    void HandleUndo(const DrawerEventUndo&) override { Record("undo"); }
    void HandleFrame(const DrawerEventFrame& event) override { Record("frame:" + std::to_string(event.reason)); }
    void HandleChangeToSave(const DrawerEventChangeToSave&) override { Record("save"); }
    void HandleFrameTemporary(const DrawerEventFrameTemporary&) override { Record("temporary"); }
    void HandleForeground(const DrawerEventForeground&) override { Record("foreground"); }
    void HandleToolIdChange(const DrawerEventToolIdChange& event) override
    {
        Record("tool:" + std::to_string(event.toolId));
    }
    void HandleChangeShapeItem(const DrawerEventShapeItem& event) override
    {
        Record("shape:" + std::to_string(event.reason));
    }

private:
    void Record(const std::string& text)
    {
        events.push_back(text);
        if (onEvent)
            onEvent(text);
    }
};
}
