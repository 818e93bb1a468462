#pragma once

// What the photo core tells the embedding application besides drawing: a failed operation (a
// throw event with the failure, the operation's label and its usage-statistics parameters) and a
// finished save. Events are delivered synchronously on the thread that raises them.

#include <Korvel/PhotoCore/ISettingsSave.h>

#include <Korvel/Core/EventHandlerList.h>
#include <Korvel/Core/SyncExecutePolicy.h>
#include <Korvel/IBlob.h>

#include <boost/exception_ptr.hpp>
#include <boost/intrusive_ptr.hpp>

#include <map>
#include <string>

namespace Korvel::PhotoCore
{
class ICoreEventHandler
{
public:
    using Params = std::map<std::string, std::string>;

    struct ThrowEvent
    {
        ThrowEvent(boost::exception_ptr exception, std::string name, const Params& params)
            : exception(std::move(exception)), name(std::move(name))
        {
            for (const auto& [key, value] : params)
                this->params.emplace(key, value);
        }

        boost::exception_ptr exception;
        // The label of the failed operation (see ThrowEventLabels).
        std::string name;
        Params params;
    };

    struct SavedEvent
    {
        SavedEvent(boost::intrusive_ptr<const IBlob> data, boost::intrusive_ptr<const ISettingsSave> settings,
                   bool isLast)
            : data(std::move(data)), settings(std::move(settings)), isLast(isLast)
        {
        }

        // The content of the image file; null for a save that was only queued.
        boost::intrusive_ptr<const IBlob> data;
        // The settings the save was asked with; null for a save that was only queued.
        boost::intrusive_ptr<const ISettingsSave> settings;
        // False when a newer save request was already waiting when this one finished.
        bool isLast;
    };

    // The records under names that the operations below do not hide.
    using ThrowEventRecord = struct ThrowEvent;
    using SavedEventRecord = struct SavedEvent;

    virtual void ThrowEvent(const ThrowEventRecord& event) = 0;
    // Never called by the photo core; handlers only provide it.
    virtual void ApplicationEvent(const std::string& name) = 0;
    virtual void SavedEvent(const SavedEventRecord& event) = 0;
    virtual ~ICoreEventHandler() = default;
};

using CoreEventHandlerList = Core::EventHandlerList<ICoreEventHandler, Core::SyncExecutePolicy>;

// The labels of throw events: which engine operation failed.
struct ThrowEventLabels
{
    static const std::string UNDO;            // "UNDO"
    static const std::string REDO;            // "REDO"
    static const std::string RESET;           // "RESET"
    static const std::string READ_MASK;       // "READ_MASK"
    static const std::string FATAL_ERROR;     // "FATAL_ERROR"
    static const std::string COPYPASTE;       // "COPYPASTE"
    static const std::string SCENE_RENDERING; // "SCENE_RENDERING"
    static const std::string SAVE;            // "SAVE"
    static const std::string SAVE_MASK;       // "SAVE_MASK"
    static const std::string RESIZE_MASK;     // "RESIZE_MASK"
    static const std::string OPEN;            // "OPEN"
    static const std::string DEBUG;           // "" (the debug operations)
};
}
