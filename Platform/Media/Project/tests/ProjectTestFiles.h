/*
 * Gives tests whole-file reading and writing and a temporary folder that lasts as long as its
 * object.
 */
#pragma once

#include "Korvel/ioPath.h"

#include <QTemporaryDir>

#include <fstream>
#include <iterator>
#include <string>

namespace Korvel::Rv::Testing
{
inline void WriteFile(const Korvel::ioPath& path, const std::string& content)
{
    // An existing file is overwritten. The temporary stream closes at the end of this statement,
    // so the content is written out before the function returns.
    std::ofstream(path.native(), std::ios::binary) << content;
}

inline std::string ReadFile(const Korvel::ioPath& path)
{
    std::ifstream in(path.native(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A fresh folder removed with its contents at the end of the test.
class ScratchFolder
{
public:
    Korvel::ioPath Path() const { return Korvel::ioPath(m_folder.path().toStdString()); }
    Korvel::ioPath operator/(const std::string& name) const { return Path() / name; }

private:
    QTemporaryDir m_folder;
};
}
