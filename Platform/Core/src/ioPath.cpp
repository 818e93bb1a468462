#include <Korvel/ioPath.h>

#include <ostream>
#include <system_error>

#include <Korvel/Core/Exceptions.h>

namespace fs = std::filesystem;

namespace Korvel
{

ioPath::ioPath(const std::string& utf8) : m_path(utf8) {}
ioPath::ioPath(std::string&& utf8) : m_path(std::move(utf8)) {}
ioPath::ioPath(const char* utf8) : m_path(utf8 != nullptr ? utf8 : "") {}
ioPath::ioPath(const fs::path& path) : m_path(path) {}
ioPath::ioPath(fs::path&& path) : m_path(std::move(path)) {}

std::string ioPath::utf8string() const
{
    // Linux paths are byte strings; UTF-8 is their text encoding.
    return m_path.native();
}

const std::string& ioPath::native() const
{
    return m_path.native();
}

const fs::path& ioPath::std_path() const
{
    return m_path;
}

ioPath::operator const fs::path&() const
{
    return m_path;
}

ioPath ioPath::filename() const { return m_path.filename(); }
ioPath ioPath::stem() const { return m_path.stem(); }
ioPath ioPath::extension() const { return m_path.extension(); }
ioPath ioPath::parent_path() const { return m_path.parent_path(); }
ioPath ioPath::root_path() const { return m_path.root_path(); }

bool ioPath::empty() const { return m_path.empty(); }
bool ioPath::is_absolute() const { return m_path.is_absolute(); }
bool ioPath::is_relative() const { return m_path.is_relative(); }
bool ioPath::has_filename() const { return m_path.has_filename(); }
bool ioPath::has_extension() const { return m_path.has_extension(); }
bool ioPath::has_parent_path() const { return m_path.has_parent_path(); }

ioPath& ioPath::make_preferred()
{
    m_path.make_preferred();
    return *this;
}

ioPath& ioPath::replace_extension(const ioPath& extension)
{
    m_path.replace_extension(extension.m_path);
    return *this;
}

ioPath& ioPath::replace_filename(const ioPath& filename)
{
    m_path.replace_filename(filename.m_path);
    return *this;
}

ioPath& ioPath::remove_filename()
{
    m_path.remove_filename();
    return *this;
}

void ioPath::clear()
{
    m_path.clear();
}

ioPath ioPath::lexically_normal() const
{
    return m_path.lexically_normal();
}

ioPath& ioPath::operator/=(const ioPath& other)
{
    m_path /= other.m_path;
    return *this;
}

ioPath& ioPath::operator+=(const ioPath& text)
{
    m_path += text.m_path.native();
    return *this;
}

bool ioPath::exists() const
{
    std::error_code error;
    return !m_path.empty() && fs::exists(m_path, error);
}

bool ioPath::is_directory() const
{
    std::error_code error;
    return fs::is_directory(m_path, error);
}

bool ioPath::is_regular_file() const
{
    std::error_code error;
    return fs::is_regular_file(m_path, error);
}

std::int64_t ioPath::file_size() const
{
    std::error_code error;
    const std::uintmax_t size = fs::file_size(m_path, error);
    return error ? -1 : static_cast<std::int64_t>(size);
}

bool ioPath::create_directories() const
{
    if (m_path.empty())
    {
        return false;
    }
    std::error_code error;
    fs::create_directories(m_path, error);
    return !error && fs::is_directory(m_path, error);
}

bool ioPath::remove() const
{
    std::error_code error;
    return !m_path.empty() && fs::remove(m_path, error) && !error;
}

bool ioPath::exists(const ioPath& path) { return path.exists(); }
bool ioPath::create_directories(const ioPath& path) { return path.create_directories(); }
bool ioPath::remove(const ioPath& path) { return path.remove(); }

ioPath ioPath::current_path()
{
    std::error_code error;
    return fs::current_path(error);
}

ioPath ioPath::temp_directory_path()
{
    std::error_code error;
    return fs::temp_directory_path(error);
}

ioPath operator/(const ioPath& left, const ioPath& right)
{
    return left.m_path / right.m_path;
}

ioPath operator+(const ioPath& left, const ioPath& right)
{
    ioPath joined(left);
    joined += right;
    return joined;
}

bool operator==(const ioPath& left, const ioPath& right) { return left.m_path == right.m_path; }
bool operator!=(const ioPath& left, const ioPath& right) { return left.m_path != right.m_path; }
bool operator<(const ioPath& left, const ioPath& right) { return left.m_path < right.m_path; }
bool operator<=(const ioPath& left, const ioPath& right) { return left.m_path <= right.m_path; }
bool operator>(const ioPath& left, const ioPath& right) { return left.m_path > right.m_path; }
bool operator>=(const ioPath& left, const ioPath& right) { return left.m_path >= right.m_path; }

std::ostream& operator<<(std::ostream& stream, const ioPath& path)
{
    return stream << path.utf8string();
}

// Folder listing ---------------------------------------------------------------------------------

struct ioPath::iterator::State
{
    fs::directory_iterator position;
    ioPath folder;
    ioPath current;
};

namespace
{

[[noreturn]] void ThrowListingError(const ioPath& folder, const std::error_code& error)
{
    BOOST_THROW_EXCEPTION(AddStack(Core::IOException("Cannot list folder: " + error.message())
                                   << TagFilename(folder.utf8string())));
}

} // namespace

ioPath::iterator::iterator() = default;

ioPath::iterator::iterator(const ioPath& folder)
{
    std::error_code error;
    fs::directory_iterator position(folder.std_path(), error);
    if (error)
    {
        if (error == std::errc::no_such_file_or_directory)
        {
            return;
        }
        ThrowListingError(folder, error);
    }
    m_state = std::make_shared<State>(State{std::move(position), folder, ioPath()});
    Load();
}

void ioPath::iterator::Load()
{
    if (m_state->position == fs::directory_iterator())
    {
        m_state.reset();
        return;
    }
    m_state->current = m_state->position->path();
}

ioPath::iterator::reference ioPath::iterator::operator*() const
{
    return m_state->current;
}

ioPath::iterator::pointer ioPath::iterator::operator->() const
{
    return &m_state->current;
}

ioPath::iterator& ioPath::iterator::operator++()
{
    std::error_code error;
    m_state->position.increment(error);
    if (error)
    {
        const ioPath folder = m_state->folder;
        m_state.reset();
        ThrowListingError(folder, error);
    }
    Load();
    return *this;
}

bool operator==(const ioPath::iterator& left, const ioPath::iterator& right)
{
    return left.m_state == right.m_state;
}

bool operator!=(const ioPath::iterator& left, const ioPath::iterator& right)
{
    return !(left == right);
}

} // namespace Korvel
