// Vector blend routines against their portable twins, and the palette blend effect against a
// memcpy of the frame. See CMakeLists.txt for the targets.

#include <Blend/Blend.h>
#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsEffectBlendPalette.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

// Times each call on its own and answers the middle of the sorted times, so a single slow round
// does not shift the result. Seven rounds give times[3]; an even count gives the upper of the two
// middle values. The count must be at least 1, or the index would reach into an empty vector.
double MedianSeconds(int rounds, std::function<void()> const& run)
{
    run(); // warm-up
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i)
    {
        const auto start = Clock::now();
        run();
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Repeatable filler: the same seed gives the same bytes in every run. The state wraps at 32 bits
// by unsigned arithmetic, and the top byte is taken because the low bits of such a generator
// repeat after short periods.
std::vector<unsigned char> Noise(size_t size, unsigned seed)
{
    std::vector<unsigned char> bytes(size);
    unsigned state = seed;
    for (auto& byte : bytes)
    {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<unsigned char>(state >> 24);
    }
    return bytes;
}

struct Row
{
    std::string name;
    double vector, portable, target;
};

// Prints every row even after a miss and answers whether all rows met their targets. For example,
// 2 ms against 10 ms is a ratio of 0.2, which meets 0.25.
bool Report(std::vector<Row> const& rows, char const* what)
{
    bool pass = true;
    std::printf("%-34s %10s %10s %7s %7s\n", what, "vector ms", "CPP ms", "ratio", "target");
    for (const Row& row : rows)
    {
        const double ratio = row.vector / row.portable;
        const bool ok = ratio <= row.target;
        pass = pass && ok;
        std::printf("%-34s %10.2f %10.2f %7.3f %7.2f %s\n", row.name.c_str(), row.vector * 1e3, row.portable * 1e3,
                    ratio, row.target, ok ? "ok" : "MISSED");
    }
    return pass;
}
}

// The exit code is 1 when any printed target was missed, in the routine tables or in the palette
// comparison.
int main(int argc, char** argv)
{
    // Text that is not a number reads as 0 and is raised to 1, which keeps the median defined.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const unsigned height = 2160;
    bool pass = true;
    std::printf("SSSE3: %s\n", BlendHasSSSE3() ? "yes" : "no (the 32-bit over blends run portable)");
    // The 32-bit rows time the entry points, as the effects call them: the SSE4.1 and AVX2
    // routines where the processor has them.
    for (unsigned width : {3840u, 3839u})
    {
        // The strides follow the width. 3839 is 239 * 16 + 15, so whole 16-byte steps cannot cover
        // a plane's row exactly, and each row starts one byte earlier against a 16-byte boundary
        // than the row before.
        const int planeStride = static_cast<int>(width), packedStride = static_cast<int>(4 * width);
        // Sized for four bytes per pixel; the plane routines use only the first quarter. Only
        // times are compared, so dst is filled once and each call blends onto what the previous
        // one left.
        auto dst = Noise(size_t(packedStride) * height, 1);
        const auto src = Noise(size_t(packedStride) * height, 2);
        const auto alpha = Noise(size_t(planeStride) * height, 3);
        // The accurate routine reads 16-bit alpha. These are the same values 0 to 255 widened,
        // which is why its alpha stride is passed as 2 * planeStride: 7680 bytes for a width of
        // 3840.
        std::vector<unsigned short> words(size_t(planeStride) * height);
        for (size_t i = 0; i < words.size(); ++i)
            words[i] = alpha[i];
        auto time = [&](auto&& call) { return MedianSeconds(rounds, call); };
        std::vector<Row> rows;
        // The braces fix the order of evaluation from left to right, so the vector routine is
        // timed before its portable twin.
        rows.push_back({"BlendPlane",
                        time([&] { BlendPlane_SSE2(dst.data(), planeStride, src.data(), planeStride, width, height, 77); }),
                        time([&] { BlendPlane_CPP(dst.data(), planeStride, src.data(), planeStride, width, height, 77); }),
                        0.25});
        rows.push_back({"BlendPlaneAlpha",
                        time([&] { BlendPlaneAlpha_SSE2(dst.data(), planeStride, src.data(), planeStride, alpha.data(), planeStride, width, height, 200); }),
                        time([&] { BlendPlaneAlpha_CPP(dst.data(), planeStride, src.data(), planeStride, alpha.data(), planeStride, width, height, 200); }),
                        0.25});
        // The width counts pairs of bytes here: 3839 / 2 gives 1919 pairs, so the last byte of an
        // odd row is left out for both routines.
        rows.push_back({"BlendPlaneAlphaNV (width/2 pairs)",
                        time([&] { BlendPlaneAlphaNV_SSE2(dst.data(), planeStride, src.data(), planeStride, alpha.data(), planeStride, width / 2, height, 200); }),
                        time([&] { BlendPlaneAlphaNV_CPP(dst.data(), planeStride, src.data(), planeStride, alpha.data(), planeStride, width / 2, height, 200); }),
                        0.25});
        // dst is passed both as the output and as the first input, which keeps this row in place
        // like the others.
        rows.push_back({"BlendPlaneAlphaAccurate",
                        time([&] { BlendPlaneAlphaAccurate_SSE2(dst.data(), planeStride, dst.data(), planeStride, src.data(), planeStride, words.data(), 2 * planeStride, width, height); }),
                        time([&] { BlendPlaneAlphaAccurate_CPP(dst.data(), planeStride, dst.data(), planeStride, src.data(), planeStride, words.data(), 2 * planeStride, width, height); }),
                        0.25});
        rows.push_back({BlendHasAVX2() ? "BlendRGB0_A_32 (AVX2)" : "BlendRGB0_A_32",
                        time([&] { BlendRGB0_A_32(dst.data(), packedStride, src.data(), packedStride, width, height, 200); }),
                        time([&] { BlendRGB0_A_32_CPP(dst.data(), packedStride, src.data(), packedStride, width, height, 200); }),
                        0.25});
        // Without SSSE3 the entry point runs the portable code, so the ratio would be near 1 and
        // miss 0.5 without saying anything about a vector routine.
        if (BlendHasSSSE3())
            rows.push_back({BlendHasSSE41() ? "BlendRGBA32 (SSE4.1)" : "BlendRGBA32",
                            time([&] { BlendRGBA32(dst.data(), packedStride, src.data(), packedStride, width, height, 200); }),
                            time([&] { BlendRGBA32_CPP(dst.data(), packedStride, src.data(), packedStride, width, height, 200); }),
                            0.5});
        std::printf("\n%u x %u, in place, median of %d rounds\n", width, height, rounds);
        // Report stands on the left so that it runs in any case; with pass first, a miss at one
        // width would suppress the table of the next.
        pass = Report(rows, "routine") && pass;
    }

    // The palette blend effect, reached as the engine reaches it, over a full 3840 x 2160 BGRA frame.
    using namespace Korvel;
    Core::CoreManager::Instance().Initialize(nullptr, {}, nullptr);
    // The factories below are asked for only after this wait, when the core has finished its
    // setup.
    Core::CoreManager::Instance().WaitUntilInitialized();
    auto effect = Core::CoreManager::Instance().GetEffectFactory()->CreateTwoInputEffectVideo(
        Proc::SettingsEffectBlendPalette::CLASS_ID, Proc::ImplNames::KORVEL);
    Proc::SettingsEffectBlendPalette settings;
    // Entry 0 keeps its default. The labels below take the values 0 to 3, so it is used along with
    // the three set here.
    settings.palette[1] = Proc::Color(255, 0, 0, 128);
    settings.palette[2] = Proc::Color(0, 0, 255, 128);
    settings.palette[3] = Proc::Color(0, 255, 0, 200);
    settings.opacity = 180;
    effect->SetSettings(settings);
    Conf::FrameInfo info;
    info.width = 3840;
    info.height = height;
    info.aspectX = info.aspectY = 1;
    auto frames = Core::CoreManager::Instance().GetDataVideoFFFactory();
    boost::intrusive_ptr<Proc::IDataVideo> frame = frames->CreateDataVideo(PixFmt(28), info);
    const auto labels = frames->CreateDataVideo(PixFmt(8), info);
    const auto noise = Noise(size_t(3840) * height, 4);
    // Each row's address is asked for anew, so the filling does not depend on rows lying directly
    // behind one another in memory.
    for (unsigned y = 0; y < height; ++y)
    {
        std::memset(frame->GetPlane(0).GetRow(y), 90, 4 * 3840);
        // The remainder by 4 maps 64 of the 256 byte values to each label; 203, for example, gives
        // label 3.
        for (unsigned x = 0; x < 3840; ++x)
            labels->GetPlane(0).GetRow(y)[x] = static_cast<std::uint8_t>(noise[size_t(y) * 3840 + x] % 4);
    }
    // 4 * 3840 * 2160 is 33177600 bytes, as many as the frame's pixels take. copyTarget must be
    // declared first, since copySource takes its size from it.
    std::vector<unsigned char> copyTarget(size_t(4) * 3840 * height), copySource(copyTarget.size(), 5);
    const double palette = MedianSeconds(rounds, [&] { effect->Process(frame, labels); });
    const double copy = MedianSeconds(rounds, [&] { std::memcpy(copyTarget.data(), copySource.data(), copyTarget.size()); });
    // Measuring against a copy ties the limit to the memory speed of the machine: 8 ms against a
    // copy of 2.5 ms is 3.2 and passes, and exactly 4 still does.
    const double ratio = palette / copy;
    std::printf("\nBlendPalette 3840 x %u BGRA: %.2f ms, memcpy of the frame %.2f ms, ratio %.2f (target <= 4) %s\n",
                height, palette * 1e3, copy * 1e3, ratio, ratio <= 4 ? "ok" : "MISSED");
    pass = pass && ratio <= 4;
    return pass ? 0 : 1;
}
