#pragma once

#include <Korvel/PhotoUtil/clip/clip.h>

namespace Korvel::PhotoUtil::clip
{
// The native back end of this system: no native clipboard is touched, it keeps no state, every
// query finds nothing and every change is refused. Pictures go through the toolkit clipboard.
class lock::impl
{
public:
    explicit impl(void*) {}
    bool locked() const { return true; }
    bool clear() { return false; }
    bool is_convertible(format) const { return false; }
    bool set_data(format, const char*, std::size_t) { return false; }
    bool get_data(format, char*, std::size_t) const { return false; }
    std::size_t get_data_length(format) const { return 0; }
    bool set_image(const image&) { return false; }
    bool get_image(image&) const { return false; }
    bool get_image_spec(image_spec&) const { return false; }
    boost::intrusive_ptr<Proc::IDataVideo> GetImage() const { return nullptr; }
};
}
