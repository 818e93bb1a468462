#pragma once

#include <Korvel/PhotoUtil/ISerializer.h>
#include <Korvel/Proc/Settings.h>
#include <Korvel/RefCount.h>

#include <boost/intrusive_ptr.hpp>

#include <string>
#include <vector>

namespace Korvel::PhotoCore
{
class HelperSettings;

// The settings of one image effect: the processing settings handed to the effect, plus the
// implementation name, the helper settings of the step, copying, comparing, merging and the
// serialised form under the class identifier.
class IEffectSettings : public virtual IRefCountable, public virtual PhotoUtil::ISerializableBase
{
public:
    using Ptr = boost::intrusive_ptr<IEffectSettings>;
    using ConstPtr = boost::intrusive_ptr<const IEffectSettings>;
    // Effects in the order in which they are applied; lists never hold null elements.
    using List = std::vector<Ptr>;
    using ConstList = std::vector<ConstPtr>;

    static const std::string EFFECTS;         // "keyEffectsCollection"
    static const std::string EFFECT;          // "keyEffectItem"
    static const std::string HELPER_SETTINGS; // "tagEffectSettingsHelper"
    static const std::string IMPL_NAME;       // "implName"

    enum InputType
    {
        INPUT_ONE = 0,
        INPUT_TWO = 1,
        INPUT_VAR = 2,
    };

    ~IEffectSettings() override = default;

    virtual Ptr Clone() const = 0;
    virtual const std::string& GetImplName() const = 0;
    virtual const Proc::Settings& GetEffectSettings() const = 0;
    virtual Proc::Settings& GetEffectSettingsRef() = 0;
    virtual const HelperSettings& GetHelperSettings() const = 0;
    virtual int GetInputType() const = 0;
    virtual HelperSettings& HelperSetting() = 0;
    virtual void SetEffectSettings(const Proc::Settings& settings) = 0;
    // Folds a following step of the same class into this one.
    virtual void Add(const IEffectSettings& other) = 0;
    virtual bool IsAdditive() const = 0;
    virtual bool operator==(const IEffectSettings& other) const = 0;

    // Whether the object wraps processing settings at all: false only for a simple settings
    // object without a handle, whose GetEffectSettings throws std::logic_error. Such an object
    // matches no class id.
    static bool HasEffectSettings(const IEffectSettings& effect);
    // The first element whose processing settings have the class id; null when none has.
    static Ptr Find(const List& list, const std::string& classId);
    static ConstPtr Find(const ConstList& list, const std::string& classId);
    // The same pointer (both null included) or equal objects.
    static bool Equals(const ConstPtr& a, const ConstPtr& b);
    // Same length and pairwise Equals.
    static bool Equal(const ConstList& a, const ConstList& b);
    static ConstList ToConstList(const List& list);

    // A new default object of the class registered under the class id; an unknown id throws
    // PhotoCoreException "Unknown Effect Setting type (<id>)!".
    static Ptr CreateEffectSettings(const std::string& classId);
};
}
