#pragma once

#include "Korvel/App/ISplash.h"

#include <memory>

namespace Korvel::App
{
// A splash that shows nothing.
class DummySplash : public ISplash
{
public:
    void Show() override {}
    void Hide() override {}
    void ShowMessage(const QString&) override {}
    void SetProgress(int) override {}
    void Finish(QWidget*) override {}
};

// The program's splash; the Linux build shows none, so both give a DummySplash.
std::shared_ptr<ISplash> CreateSplash();
std::shared_ptr<ISplash> CreateSplash(long long x, long long y, long long width, long long height);
}
