#include "XmlConfig.h"

#include <QXmlStreamReader>

#include <glog/logging.h>

namespace Korvel::Rv::Tracking
{
std::vector<std::map<std::string, std::string>> ReadElements(const std::string& xml, const std::string& element)
{
    std::vector<std::map<std::string, std::string>> elements;
    if (xml.empty())
        return elements;
    QXmlStreamReader reader(QByteArray::fromStdString(xml));
    const QString name = QString::fromStdString(element);
    while (!reader.atEnd())
    {
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != name)
            continue;
        std::map<std::string, std::string> attributes;
        for (const QXmlStreamAttribute& attribute : reader.attributes())
            attributes[attribute.name().toString().toStdString()] = attribute.value().toString().toStdString();
        elements.push_back(std::move(attributes));
    }
    if (reader.hasError())
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": configuration is not valid XML: "
                     << reader.errorString().toStdString();
    return elements;
}
}
