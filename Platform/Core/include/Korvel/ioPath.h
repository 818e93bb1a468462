#pragma once

// Path of a file or folder. Text in and out is UTF-8 (the native encoding on Linux).
//
// operator/ joins with a separator; operator+ appends text as it is:
//   ioPath("/tmp/dir") / "a.json"   -> "/tmp/dir/a.json"
//   ioPath("/tmp/dir/") + "a" + ".json" -> "/tmp/dir/a.json"
// extension() keeps the dot: ioPath("x/clip.mkv").extension() == ".mkv".

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

namespace Korvel
{

class ioPath
{
public:
    class iterator;

    ioPath() = default;
    ioPath(const std::string& utf8);
    ioPath(std::string&& utf8);
    ioPath(const char* utf8);
    ioPath(const std::filesystem::path& path);
    ioPath(std::filesystem::path&& path);

    // Text forms.
    std::string utf8string() const;
    const std::string& native() const;
    const std::filesystem::path& std_path() const;
    operator const std::filesystem::path&() const;

    // Parts, as std::filesystem gives them.
    ioPath filename() const;
    ioPath stem() const;
    ioPath extension() const;
    ioPath parent_path() const;
    ioPath root_path() const;

    bool empty() const;
    bool is_absolute() const;
    bool is_relative() const;
    bool has_filename() const;
    bool has_extension() const;
    bool has_parent_path() const;

    // Changes in place.
    ioPath& make_preferred();
    ioPath& replace_extension(const ioPath& extension = ioPath());
    ioPath& replace_filename(const ioPath& filename);
    ioPath& remove_filename();
    void clear();
    ioPath lexically_normal() const;

    ioPath& operator/=(const ioPath& other);
    ioPath& operator+=(const ioPath& text);

    // File system queries and changes. None of them throws; failures answer false (or -1).
    bool exists() const;
    bool is_directory() const;
    bool is_regular_file() const;
    std::int64_t file_size() const;
    // Creates the folder and every missing parent; true when the folder exists afterwards.
    bool create_directories() const;
    // Deletes the file or empty folder; true when it was deleted.
    bool remove() const;

    static bool exists(const ioPath& path);
    static bool create_directories(const ioPath& path);
    static bool remove(const ioPath& path);

    static ioPath current_path();
    static ioPath temp_directory_path();

    friend ioPath operator/(const ioPath& left, const ioPath& right);
    friend ioPath operator+(const ioPath& left, const ioPath& right);

    friend bool operator==(const ioPath& left, const ioPath& right);
    friend bool operator!=(const ioPath& left, const ioPath& right);
    friend bool operator<(const ioPath& left, const ioPath& right);
    friend bool operator<=(const ioPath& left, const ioPath& right);
    friend bool operator>(const ioPath& left, const ioPath& right);
    friend bool operator>=(const ioPath& left, const ioPath& right);

private:
    std::filesystem::path m_path;
};

std::ostream& operator<<(std::ostream& stream, const ioPath& path);

// The entries of one folder (not its sub-folders), in the order the file system gives them:
//   for (const Korvel::ioPath& entry : Korvel::ioPath::iterator(folder)) { ... }
// A folder that does not exist lists nothing; a folder that cannot be read throws
// Korvel::Core::IOException.
class ioPath::iterator
{
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = ioPath;
    using difference_type = std::ptrdiff_t;
    using pointer = const ioPath*;
    using reference = const ioPath&;

    // The end iterator.
    iterator();
    explicit iterator(const ioPath& folder);

    reference operator*() const;
    pointer operator->() const;
    iterator& operator++();

    friend bool operator==(const iterator& left, const iterator& right);
    friend bool operator!=(const iterator& left, const iterator& right);

private:
    void Load();

    struct State;
    std::shared_ptr<State> m_state;
};

inline ioPath::iterator begin(ioPath::iterator it)
{
    return it;
}

inline ioPath::iterator end(const ioPath::iterator&)
{
    return ioPath::iterator();
}

} // namespace Korvel

template <>
struct std::hash<Korvel::ioPath>
{
    std::size_t operator()(const Korvel::ioPath& path) const noexcept
    {
        return std::filesystem::hash_value(path.std_path());
    }
};
