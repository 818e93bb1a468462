/*
 * Copies the window setting keys into a vector during static initialisation, so that a later call
 * reports the values they had then.
 */
#include "KeysReadAtLoad.h"

#include <Korvel/PhotoCore/WindowSettingsKeys.h>

namespace KeyReader
{
namespace
{
namespace Keys = Korvel::PhotoCore::Settings;

// Runs while this library is loaded, before any of its functions is called.
const std::vector<std::string> g_keys{
    Keys::VALUE,         Keys::GEOMETRY, Keys::STATE,           Keys::OFFSET_X,        Keys::OFFSET_Y,
    Keys::WIDTH,         Keys::HEIGHT,   Keys::MAXIMIZED,       Keys::OPEN,            Keys::SAVE,
    Keys::OPEN_MASK,     Keys::SAVE_MASK, Keys::PATH,           Keys::FILE,            Keys::FILES,
    Keys::SESSION,       Keys::ID,       Keys::ID_LIST,         Keys::VERSION_NUMBER,  Keys::OPEN_BACKGROUND,
    Keys::OPEN_COPYPASTE, Keys::SAVE_PROPERTY_EXTENTION,
};
}

const std::vector<std::string>& KeysReadAtLoad()
{
    // The entries keep the order of the initialiser above, which the comparing test relies on.
    return g_keys;
}
}
