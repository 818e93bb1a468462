#pragma once

#include "Korvel/Rv/Project/IProject.h"

namespace Korvel::Rv
{
// A project whose file is `<folder>/<name><extension>`; its output files sit beside it.
class Project : public IProject
{
public:
    explicit Project(Korvel::ioPath filePath);

    Korvel::ioPath GetFilePath() const override;
    ProjectOutputFile GetOutputFile(Korvel::MediaType type, const std::string& group) const override;

private:
    Korvel::ioPath m_filePath;
};
}
