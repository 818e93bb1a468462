#pragma once

// Frames with known pixels, and files of a test folder.

#include <Korvel/Proc/DataVideoFF.h>
#include <Korvel/Proc/DataVideoUtils.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace FrameTest
{
using FramePtr = boost::intrusive_ptr<Korvel::Proc::IDataVideo>;

inline std::uint8_t PixelByte(std::uint32_t seed, unsigned plane, std::uint32_t row, std::uint32_t column)
{
    std::uint32_t x = seed * 2654435761u ^ (plane * 40503u + row * 7919u + column * 104729u);
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    return static_cast<std::uint8_t>(x ^ (x >> 15));
}

// A frame whose row bytes depend on the seed; the stride gaps are left as they are.
inline FramePtr MakeFrame(Korvel::PixFmt format, std::uint32_t width, std::uint32_t height, std::uint32_t seed)
{
    FramePtr frame = Korvel::Proc::DataVideoFF::Create(format, Korvel::Conf::FrameInfo{width, height, 1, 1});
    const unsigned planes = Korvel::Proc::GetPlanesCount(frame);
    for (unsigned index = 0; index < planes; ++index)
    {
        const auto plane = frame->GetPlane(index);
        for (std::uint32_t row = 0; row < plane.GetRowCount(); ++row)
            for (std::uint32_t column = 0; column < plane.GetRowWidth(); ++column)
                plane.GetRow(row)[column] = PixelByte(seed, index, row, column);
    }
    return frame;
}

// True when every row byte of the frame is the one MakeFrame gave for the seed.
inline bool HoldsSeed(const FramePtr& frame, std::uint32_t seed)
{
    if (!frame)
        return false;
    const unsigned planes = Korvel::Proc::GetPlanesCount(frame);
    for (unsigned index = 0; index < planes; ++index)
    {
        const auto plane = static_cast<const Korvel::Proc::IDataVideo&>(*frame).GetPlane(index);
        for (std::uint32_t row = 0; row < plane.GetRowCount(); ++row)
            for (std::uint32_t column = 0; column < plane.GetRowWidth(); ++column)
                if (plane.GetRow(row)[column] != PixelByte(seed, index, row, column))
                    return false;
    }
    return true;
}

// A frame store's journal of its files (".swap-<pid>-<n>.journal"): no frame file.
inline bool IsJournal(const std::filesystem::path& file)
{
    const std::string name = file.filename().string();
    return name.rfind(".swap-", 0) == 0 && file.extension() == ".journal";
}

// The files of the folder but the stores' journals.
inline std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (!IsJournal(entry.path()))
            files.push_back(entry.path());
    return files;
}

inline unsigned ModeOf(const std::filesystem::path& path)
{
    struct stat status{};
    ::lstat(path.c_str(), &status);
    return status.st_mode & 07777;
}

inline std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteAll(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Highest virtual size of the process so far, in kB (VmPeak).
inline long PeakVirtualKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmPeak:", 0) == 0)
            return std::stol(line.substr(7));
    return 0;
}

// Bytes this process has handed to write calls so far (wchar of /proc/self/io).
inline long long WrittenBytes()
{
    std::ifstream io("/proc/self/io");
    std::string line;
    while (std::getline(io, line))
        if (line.rfind("wchar:", 0) == 0)
            return std::stoll(line.substr(6));
    return 0;
}
}
