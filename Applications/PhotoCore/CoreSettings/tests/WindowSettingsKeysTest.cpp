/*
 * Compares the keys that another library copied during its own static initialisation with their
 * expected text, so a key not yet initialised at that moment shows as a mismatch.
 */
#include "keyreader/KeysReadAtLoad.h"

#include <gtest/gtest.h>

namespace
{
TEST(WindowSettingsKeys, AnotherLibraryReadsThemWhileItIsLoaded)
{
    EXPECT_EQ(KeyReader::KeysReadAtLoad(),
              (std::vector<std::string>{"Value", "Geometry", "State", "OffsetX", "OffsetY", "Width", "Height",
                                        "Maximized", "Open", "Save", "OpenMask", "SaveMask", "Path", "File", "Files",
                                        "Session", "ID", "IdList", "VersionNumber", "OpenBackground", "OpenCopyPaste",
                                        ".json"}));
}
}
