#pragma once

#include "Capture/Graph/AbstractCaptureGraphBuilder.h"
#include "Korvel/PropagateConstPtr.h"

#include <memory>

namespace Korvel::Rv
{
// All pictures into one video stream (the second laid over the first), all sound into one audio
// stream, both in the group "primary".
class MixStreamCaptureGraphBuilder : public AbstractCaptureGraphBuilder
{
public:
    explicit MixStreamCaptureGraphBuilder(const std::shared_ptr<MediaCreator>& mediaCreator);
    ~MixStreamCaptureGraphBuilder() override;
    void BuildCaptureGraph(const Context& context) override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};

// The main picture with system sound ("primary"), the web camera with its own microphone ("pip")
// and the other microphones ("other") as separate groups.
class QuorStreamCaptureGraphBuilder : public AbstractCaptureGraphBuilder
{
public:
    explicit QuorStreamCaptureGraphBuilder(const std::shared_ptr<MediaCreator>& mediaCreator);
    ~QuorStreamCaptureGraphBuilder() override;
    void BuildCaptureGraph(const Context& context) override;

    struct Impl;

private:
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};

// One group with the empty name per input.
class SeparateStreamCaptureGraphBuilder : public AbstractCaptureGraphBuilder
{
public:
    explicit SeparateStreamCaptureGraphBuilder(const std::shared_ptr<MediaCreator>& mediaCreator);
    ~SeparateStreamCaptureGraphBuilder() override;
    void BuildCaptureGraph(const Context& context) override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
