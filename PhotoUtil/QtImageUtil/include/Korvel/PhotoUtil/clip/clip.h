#pragma once

// The low-level clipboard layer: formats, a lock object and text and image transfer over a
// native back end. The back end of this system touches no native clipboard (every picture goes
// through the toolkit clipboard), so `has`, `get_text` and `GetImage` find nothing.

#include <Korvel/Proc/IDataVideo.h>

#include <boost/intrusive_ptr.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Korvel::PhotoUtil::clip
{
using format = std::size_t;

enum class ErrorCode
{
    CannotLockClipboard = 0,
    ImageFormatNotSupported = 1,
};

using error_handler = void (*)(ErrorCode code);

// Size and pixel layout of a clipboard image; no operation of this system reads them.
struct image_spec
{
    unsigned long width = 0;
    unsigned long height = 0;
    unsigned long bits_per_pixel = 0;
    unsigned long bytes_per_row = 0;
};

struct image
{
    image_spec spec;
    std::string data;
};

// Holds the native clipboard for the duration of one operation.
class lock
{
public:
    explicit lock(void* nativeHandle = nullptr);
    ~lock();
    lock(const lock&) = delete;
    lock& operator=(const lock&) = delete;

    bool locked() const;
    bool clear();
    bool is_convertible(format f) const;
    bool set_data(format f, const char* buffer, std::size_t length);
    bool get_data(format f, char* buffer, std::size_t length) const;
    std::size_t get_data_length(format f) const;
    bool set_image(const image& picture);
    bool get_image(image& picture) const;
    bool get_image_spec(image_spec& spec) const;
    boost::intrusive_ptr<Proc::IDataVideo> GetImage() const;

    class impl;

private:
    std::unique_ptr<impl> m_impl;
};

format empty_format();
format text_format();
format image_format();
// The number of a named format: the one registered before, else the next free one (from 100).
format register_format(const std::string& name);

bool has(format f);
bool clear();
bool set_text(const std::string& text);
bool get_text(std::string& text);
bool set_image(const image& picture);
bool get_image(image& picture);
bool get_image_spec(image_spec& spec);
boost::intrusive_ptr<Proc::IDataVideo> GetImage();

void set_error_handler(error_handler handler);
error_handler get_error_handler();
// The current handler; the default one throws std::runtime_error with the code's message.
extern error_handler g_error_handler;
}
