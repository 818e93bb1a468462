#pragma once

#include <QMetaType>

#include <cstdint>

namespace Korvel::Rv::Module::Editing
{
// Kind of a history item; queries answer NotFound where no item is found.
enum class HistoryPanelItemType : std::int32_t
{
    NotFound = 0,
    Video = 1,
    Screenshot = 2,
};
}

Q_DECLARE_METATYPE(Korvel::Rv::Module::Editing::HistoryPanelItemType)
