/*
 * Loads catalogue text from disk or, when nothing exists at the path, from the Qt resources. A
 * path that exists but cannot be read, such as a folder, does not fall back and ends in the
 * exception.
 */
#include "ResourceText.h"

#include <Korvel/Core/Exceptions.h>
#include <Korvel/Exception.h>

#include <QFile>

#include <boost/throw_exception.hpp>

#include <fstream>
#include <sstream>

namespace Korvel::ClientAPI::Details
{
std::string ReadCatalogueText(const ioPath& path)
{
    if (path.is_regular_file())
    {
        std::ifstream file(path.std_path(), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        // Inserting an empty buffer marks the output stream as failed, not the file, so an empty
        // file gives an empty string.
        if (file.good() || file.eof())
            return text.str();
    }
    else if (!path.exists())
    {
        // The folder part of the path is dropped; the file name alone selects the resource.
        QFile resource(QStringLiteral(":/presets/") + QString::fromStdString(path.filename().utf8string()));
        if (resource.open(QIODevice::ReadOnly))
            return resource.readAll().toStdString();
    }
    boost::throw_exception(Korvel::AddStack(Core::IOException("Can not read preset file")
                                            << Korvel::TagFilename(path.utf8string())),
                           BOOST_CURRENT_LOCATION);
}
}
