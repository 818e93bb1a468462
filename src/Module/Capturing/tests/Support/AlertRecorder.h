#pragma once

#include "Korvel/Util/ModalResponder.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace Korvel::Testing
{
// Answers every alert with the first of the given button texts that it offers, and keeps what
// each alert was about to show.
class AlertRecorder
{
public:
    explicit AlertRecorder(QStringList answers)
        : answers(std::move(answers))
        , m_scope([this](const Util::ModalRequest& request) -> std::optional<Util::ModalAnswer> {
            alerts.push_back(request);
            for (const QString& answer : this->answers)
                if (request.buttonTexts.contains(answer))
                    return Util::ModalAnswer::ByButtonText(answer);
            return Util::ModalAnswer::Button(QMessageBox::NoButton);
        })
    {
    }
    explicit AlertRecorder(const QString& answer = QString()) : AlertRecorder(QStringList{answer}) {}

    QStringList answers;
    std::vector<Util::ModalRequest> alerts;

private:
    Util::ScopedModalResponder m_scope;
};
}
