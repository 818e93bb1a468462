#pragma once

#include <functional>
#include <map>
#include <string>

namespace Korvel::ExternalStimulus
{
// One request from outside: its name ("RECORD_SCHEDULE" for a scheduled recording that is about
// to start), named parameters, and an optional function that carries the request out after every
// registered action handler has seen it.
struct Action
{
    std::string name;
    std::map<std::string, std::string> parameters;
    std::function<void()> perform;
};
}
