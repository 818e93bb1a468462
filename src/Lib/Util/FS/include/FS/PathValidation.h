#pragma once

#include "Korvel/ioPath.h"

#include <QString>

#include <regex>
#include <string>

class QWidget;

namespace Korvel::Rv
{
// The number the next file of a series must carry: 1 + the largest number that the first
// capture group of `pattern` yields over the names of the folder's entries (full matches
// only), in decimal; "1" when none yields one. Numbers are not limited to 64 bits.
// A group text that is not decimal throws std::runtime_error; a folder that cannot be read
// throws the file-system error.
std::string GetNextAvaliableIndex(const Korvel::ioPath& folder, const std::regex& pattern);

// True for a usable output folder; otherwise tells the user why in a modal message box
// parented to `parent` and answers false.
bool CheckPathAndAnnoyUserIfInvalid(const QString& path, QWidget* parent);

// Creates the folder with its missing parents when it does not exist, then checks it as
// CheckPathAndAnnoyUserIfInvalid does.
bool PrepareFolder(const QString& path, QWidget* parent);
}
