/*
 * Forwards a property's children to PutMetadata, which takes the dictionary first.
 */
#include <Korvel/Proc/AddMetadata.h>
#include <Korvel/Proc/FFMetadata.h>

namespace Korvel::Proc
{
void AddMetadata(const Core::Property& property, AVDictionary** dictionary)
{
    PutMetadata(dictionary, property);
}
}
