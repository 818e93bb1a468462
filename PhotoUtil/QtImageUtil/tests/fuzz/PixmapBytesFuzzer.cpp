// Arbitrary bytes decoded into a pixmap the way pasted picture bytes are.

#include <Korvel/PhotoUtil/ImageUtils.h>

#include <Korvel/Core/CoreManager.h>

#include <QGuiApplication>

#include <glog/logging.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Lets only fatal messages through, as rejected inputs would otherwise fill the output with
    // warnings.
    FLAGS_minloglevel = google::GLOG_FATAL;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // QPixmap needs a living QGuiApplication, so it is static and outlasts all inputs. It is
    // created after the platform variable is set, because the constructor reads it.
    static std::unique_ptr<QGuiApplication> application(new QGuiApplication(*argc, *argv));
    Korvel::Core::CoreManager::Instance().Initialize(nullptr, {}, nullptr);
    Korvel::Core::CoreManager::Instance().WaitUntilInitialized();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QPixmap pixmap =
        Korvel::PhotoUtil::ImageUtils::LoadPixmap(QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size)));
    // A pixmap that is not null must have a real size; aborting makes the fuzzer keep the input.
    if (!pixmap.isNull() && (pixmap.width() <= 0 || pixmap.height() <= 0))
        std::abort();
    return 0;
}
