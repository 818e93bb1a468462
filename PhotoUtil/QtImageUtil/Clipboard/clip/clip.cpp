/*
 * Offers whole clipboard operations as free functions over a lock object that forwards to its
 * implementation class. Such a function builds a lock on the stack, goes on if it was obtained,
 * and gives it up on return; the readers also check first that the format is present. Failure
 * comes back as false or null, while the default error handler throws std::runtime_error for the
 * codes it handles.
 */
#include <Korvel/PhotoUtil/clip/clip.h>

#include "clip_lock_impl.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <vector>

namespace Korvel::PhotoUtil::clip
{
namespace
{
void default_error_handler(ErrorCode code)
{
    switch (code)
    {
    case ErrorCode::CannotLockClipboard:
        throw std::runtime_error("Cannot lock clipboard");
    case ErrorCode::ImageFormatNotSupported:
        throw std::runtime_error("Image format is not supported");
    }
}

std::map<std::string, format> g_name_to_format;
std::map<format, std::string> g_format_to_name;
// Registered formats are numbered from 100 upwards, clear of the built-in 0, 1 and 2.
format g_last_format = 100;
}

error_handler g_error_handler = &default_error_handler;

lock::lock(void* nativeHandle) : m_impl(std::make_unique<impl>(nativeHandle)) {}
// Defaulted here, where impl is a complete type, because unique_ptr needs that to delete it.
lock::~lock() = default;
bool lock::locked() const { return m_impl->locked(); }
bool lock::clear() { return m_impl->clear(); }
bool lock::is_convertible(format f) const { return m_impl->is_convertible(f); }
bool lock::set_data(format f, const char* buffer, std::size_t length) { return m_impl->set_data(f, buffer, length); }
bool lock::get_data(format f, char* buffer, std::size_t length) const { return m_impl->get_data(f, buffer, length); }
std::size_t lock::get_data_length(format f) const { return m_impl->get_data_length(f); }
bool lock::set_image(const image& picture) { return m_impl->set_image(picture); }
bool lock::get_image(image& picture) const { return m_impl->get_image(picture); }
bool lock::get_image_spec(image_spec& spec) const { return m_impl->get_image_spec(spec); }
boost::intrusive_ptr<Proc::IDataVideo> lock::GetImage() const { return m_impl->GetImage(); }

format empty_format() { return 0; }
format text_format() { return 1; }
format image_format() { return 2; }

// A known name returns its earlier number: the first name gets 100, the next new one 101, and the
// first asked again still 100.
format register_format(const std::string& name)
{
    const auto known = g_name_to_format.find(name);
    if (known != g_name_to_format.end())
        return known->second;
    const format taken = g_last_format++;
    g_name_to_format.emplace(name, taken);
    g_format_to_name.emplace(taken, name);
    return taken;
}

bool has(format f)
{
    lock l;
    return l.locked() && l.is_convertible(f);
}

bool clear()
{
    lock l;
    return l.locked() && l.clear();
}

bool set_text(const std::string& text)
{
    lock l;
    if (!l.locked())
        return false;
    // Clearing first keeps formats of the former content from staying beside the new text.
    l.clear();
    return l.set_data(text_format(), text.data(), text.size());
}

bool get_text(std::string& text)
{
    lock l;
    if (!l.locked() || !l.is_convertible(text_format()))
        return false;
    const std::size_t length = l.get_data_length(text_format());
    // Empty text is a success and empties the output, while the failure above leaves the output as
    // it was.
    if (length == 0)
    {
        text.clear();
        return true;
    }
    std::vector<char> buffer(length, '\0');
    l.get_data(text_format(), buffer.data(), length);
    // Cuts at the first zero byte, so a terminator counted in the length is dropped: "ab", a zero
    // and "cd" give "ab". Without a zero the whole buffer is taken.
    text.assign(buffer.data(), std::find(buffer.begin(), buffer.end(), '\0') - buffer.begin());
    return true;
}

bool set_image(const image& picture)
{
    lock l;
    if (!l.locked())
        return false;
    l.clear();
    return l.set_image(picture);
}

bool get_image(image& picture)
{
    lock l;
    return l.locked() && l.is_convertible(image_format()) && l.get_image(picture);
}

bool get_image_spec(image_spec& spec)
{
    lock l;
    return l.locked() && l.is_convertible(image_format()) && l.get_image_spec(spec);
}

boost::intrusive_ptr<Proc::IDataVideo> GetImage()
{
    lock l;
    // Null covers both a lock not obtained and a clipboard without an image, so the result does
    // not tell the two apart.
    if (!l.locked() || !l.is_convertible(image_format()))
        return nullptr;
    return l.GetImage();
}

void set_error_handler(error_handler handler) { g_error_handler = handler; }
error_handler get_error_handler() { return g_error_handler; }
}
