#pragma once

#include <QImage>

namespace Korvel::Core
{
class Property;
}

namespace Korvel::Rv::Module::Editing
{
// The preview picture described by an extractor's source format (RGBA bytes with their width,
// height and bytes per line), copied into an image of its own. A null image when there is no
// preview or when its description does not fit its bytes.
QImage PreviewImageFromSourceFormat(const Korvel::Core::Property& sourceFormat);
}
