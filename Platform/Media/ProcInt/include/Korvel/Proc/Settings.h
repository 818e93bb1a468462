#pragma once

#include <memory>
#include <string>

namespace Korvel::Proc
{
// Base of every settings value class (filters, effects, parsers). Settings are plain values:
// copied, compared and cloned; each class has a static CLASS_ID text returned by GetClassId().
// The order of the virtual operations is part of the contract.
class Settings
{
public:
    virtual const std::string& GetClassId() const = 0;
    virtual ~Settings();
    // A new copy of the same class.
    virtual std::unique_ptr<Settings> Clone() const = 0;
    // Classes that support comparison override this; the base throws std::logic_error
    // "Not implemented comparison for settings CLASS_ID=<id>".
    virtual bool IsEqualTo(const Settings& other) const;
    // Classes that can be filled from text override this; the base throws SettingsException
    // "Not implemented fill from string for settings CLASS_ID=<id>".
    virtual void Deserialize(const std::string& text);

protected:
    Settings() = default;
    Settings(const Settings&) = default;
    Settings& operator=(const Settings&) = default;
};
}
