/*
 * Puts frame creation behind the IFactoryDataVideo interface, so code can be handed a factory
 * without naming the concrete frame class.
 */
#pragma once

#include <Korvel/Proc/IFactoryDataVideo.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc
{
// The frame factory of the core (GetDataVideoFFFactory): DataVideoFF::Create.
class DataVideoFFFactory final : public IFactoryDataVideo
{
    KORVEL_REFCOUNT_IMPL

public:
    static boost::intrusive_ptr<DataVideoFFFactory> Create();

    boost::intrusive_ptr<IDataVideo> CreateDataVideo(PixFmt format, const Conf::FrameInfo& info) const override;

private:
    // Private, so instances come from Create.
    DataVideoFFFactory() = default;
};
}
