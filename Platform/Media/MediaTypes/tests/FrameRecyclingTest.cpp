#include <Korvel/PixFmtDescription.h>
#include <Korvel/Proc/Color.h>
#include <Korvel/Proc/DataVideoFF.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

extern "C" {
#include <libavutil/frame.h>
}

namespace
{
using namespace Korvel::Proc;
using Korvel::Conf::FrameInfo;

struct Layout
{
    std::vector<int> lineSizes;
    std::vector<std::ptrdiff_t> offsets; // of each plane from plane 0
    bool operator==(const Layout& other) const { return lineSizes == other.lineSizes && offsets == other.offsets; }
};

Layout LayoutOf(DataVideoFF& frame)
{
    const AVFrame* av = frame.GetAVFrame();
    Layout layout;
    for (int plane = 0; plane < AV_NUM_DATA_POINTERS && av->data[plane]; ++plane)
    {
        layout.lineSizes.push_back(av->linesize[plane]);
        layout.offsets.push_back(av->data[plane] - av->data[0]);
    }
    return layout;
}
}

// A large frame let go of hands its memory to the next frame of the same size, with the same line
// sizes and plane offsets as a frame made from fresh memory; the frames in use never share it.
TEST(KvMediaTypesFrameRecyclingTest, LargeFramesReuseMemoryWithTheSameLayout)
{
    const struct
    {
        PixFmt format;
        std::uint32_t width, height;
    } cases[] = {{PIX_FMT_GRAY8, 1999, 1001}, {PIX_FMT_BGR24, 1500, 999}, {PIX_FMT_YUV420P, 2001, 1201}};
    for (const auto& c : cases)
    {
        const FrameInfo info{c.width, c.height, 1, 1};
        auto first = DataVideoFF::Create(c.format, info);
        const Layout fresh = LayoutOf(*first);
        const std::uint8_t* memory = first->GetAVFrame()->data[0];
        auto other = DataVideoFF::Create(c.format, info);
        EXPECT_NE(other->GetAVFrame()->data[0], memory) << "a frame in use keeps its memory";
        first.reset();

        auto second = DataVideoFF::Create(c.format, info);
        EXPECT_EQ(second->GetAVFrame()->data[0], memory) << "format " << int(c.format);
        EXPECT_TRUE(LayoutOf(*second) == fresh) << "format " << int(c.format);
    }
}
