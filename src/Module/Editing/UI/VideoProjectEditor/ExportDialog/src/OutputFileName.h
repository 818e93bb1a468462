#pragma once

#include <QString>

// The rules an output file name of the export dialog follows.
namespace Korvel::Rv::Module::Editing::UI::OutputFileName
{
// What a file name may take on the file systems we write to, in bytes of UTF-8.
constexpr int MAX_BYTES = 255;

// False for a name that would give no file of its own or a hidden one: empty, only blanks, or
// only dots ("." and ".."), blanks around them included.
bool IsUsable(const QString& name);

// True when name and extension together take at most MAX_BYTES bytes of UTF-8.
bool Fits(const QString& name, const QString& extension);

// The longest beginning of `name` that ends between two characters (never inside a surrogate
// pair or a combining sequence), has at most `maxLength` UTF-16 units and, with `extension`,
// fits MAX_BYTES.
QString Limited(const QString& name, const QString& extension, int maxLength);
}
