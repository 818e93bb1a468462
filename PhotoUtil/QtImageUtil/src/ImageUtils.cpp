/*
 * Moves pictures between Qt images, encoded files or bytes, and media frames. Paths go through
 * ImageLoader to a frame, and the pixmap overload for paths only adds the final conversion.
 * Encoded bytes take another route: they are wrapped in a blob and run through the OpenCV read
 * effect. The two frame functions catch and log every exception and return null, whereas the byte
 * overload lets exceptions reach its caller.
 */
#include <Korvel/PhotoUtil/ImageUtils.h>

#include <Korvel/PhotoUtil/ImageLoader.h>

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Exception.h>
#include <Korvel/Proc/BlobFF.h>
#include <Korvel/Proc/DataVideoFF.h>
#include <Korvel/Proc/DataVideoUtils.h>
#include <Korvel/Proc/IEffectVideoIO.h>
#include <Korvel/Proc/ImplPhotoNames.h>
#include <Korvel/Proc/SettingsColorspaceConverter.h>
#include <Korvel/Proc/SettingsEffectVideoIO.h>
#include <Korvel/Util/FindPixelFormat.h>
#include <Korvel/Util/ImageUtils.h>

#include <glog/logging.h>

#include <algorithm>

namespace Korvel::PhotoUtil
{
ImageUtils::Frame ImageUtils::ImageToFrame(const QImage& source)
{
    try
    {
        QImage image = source;
        PixFmt format = Util::FindPixelFormat(image.format());
        if (format == PIX_FMT_NONE)
        {
            // Only formats without a frame counterpart pay for this conversion. The lookup is
            // repeated afterwards because the pixel layout has changed and the frame must be
            // created with the new one.
            image = image.convertToFormat(QImage::Format_ARGB32, Qt::ColorOnly);
            format = Util::FindPixelFormat(image.format());
            if (format == PIX_FMT_NONE)
            {
                LOG(ERROR) << "Colorspace not supported";
                return nullptr;
            }
        }
        // Reading through a const reference selects the const overload of bits(). The non-const
        // one would detach the image and copy all pixels whenever the data is shared with the
        // caller's image.
        const QImage& pixels = image;
        // A null image has no pixel memory, so there is nothing to copy.
        if (!pixels.bits())
            return nullptr;
        Conf::FrameInfo info;
        info.width = static_cast<std::uint32_t>(image.width());
        info.height = static_cast<std::uint32_t>(image.height());
        info.aspectX = 1;
        info.aspectY = 1;
        auto frame = Proc::DataVideoFF::Create(format, info);
        // The bytes of real pixels in a row, without padding. QImage aligns rows to 4 bytes, so a
        // 24-bit image 3 pixels wide has 9 row bytes but 12 bytes per line. Both numbers are
        // passed on, because stepping by 9 would skew each row after the first.
        const auto rowBytes = static_cast<std::uint32_t>(image.width() * image.depth() / 8);
        Proc::CopyPlane(Proc::Details::PlaneTemplate<true>(pixels.bits(), static_cast<int>(pixels.bytesPerLine()),
                                                           rowBytes, info.height, 0, false),
                        frame->GetPlane(0));
        return frame;
    }
    catch (const std::exception& error)
    {
        LOG(WARNING) << error.what();
    }
    catch (...)
    {
        LOG(WARNING) << "Unknown error on QImage to frame conversion";
    }
    return nullptr;
}

ImageUtils::Frame ImageUtils::LoadFrame(const QString& path)
{
    try
    {
        // These two layouts are the ones offered to the loader: BGR24 for opaque pictures, BGRA
        // for those with transparency.
        Proc::SettingsColorspaceConverter converter({PIX_FMT_BGR24, PIX_FMT_BGRA}, true);
        converter.SetPadColor(0, 0, 0);
        Core::PerformanceTimer timer;
        const ImageLoader loader(timer, converter);
        ImageLoader::FormatCodec codec;
        return loader.LoadFrame(nullptr, ioPath(path.toStdString()), codec, nullptr);
    }
    catch (const Korvel::Exception& error)
    {
        // The framework's own exceptions are described by GetDescription; an empty description is
        // replaced so that the log line still says something.
        const std::string description = Korvel::GetDescription(error);
        LOG(WARNING) << (description.empty() ? "Unknown error" : description);
    }
    catch (const std::exception& error)
    {
        LOG(WARNING) << error.what();
    }
    catch (...)
    {
        LOG(WARNING) << "Unknown error";
    }
    return nullptr;
}

QPixmap ImageUtils::LoadPixmap(const QString& path)
{
    const Frame frame = LoadFrame(path);
    return frame ? Util::ImageUtils().FrameToPixmap(frame) : QPixmap();
}

QPixmap ImageUtils::LoadPixmap(const QByteArray& bytes)
{
    const Proc::SettingsEffectVideoIO settings(Proc::SettingsEffectVideoIO::OPERATION_READ, std::string());
    const auto effects = Core::CoreManager::Instance().GetEffectFactory();
    const auto impls = effects->GetOneInputImpls(Proc::SettingsEffectVideoIO::CLASS_ID);
    // The reader is looked up by name before it is created, so an installation without it ends in
    // a log line and a null pixmap.
    if (std::find(impls.begin(), impls.end(), Proc::ImplPhotoNames::OPENCV) == impls.end())
    {
        LOG(WARNING) << "No image reader " << Proc::ImplPhotoNames::OPENCV << " to decode " << bytes.size() << " bytes";
        return QPixmap();
    }
    auto effect = boost::dynamic_pointer_cast<Proc::IEffectVideoIO>(
        effects->CreateEffect(Proc::SettingsEffectVideoIO::CLASS_ID,
                                                                       Proc::ImplPhotoNames::OPENCV, nullptr));
    if (!effect)
        return QPixmap();
    const auto blob = Proc::BlobFF::Create(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // Settings and input must both be set before Process, which fills the frame. If it stays null,
    // the bytes held no picture and the caller gets a null pixmap.
    effect->SetSettings(static_cast<const Proc::Settings&>(settings));
    effect->SetInputData(blob);
    Frame frame;
    effect->Process(frame);
    return frame ? Util::ImageUtils().FrameToPixmap(frame) : QPixmap();
}
}
