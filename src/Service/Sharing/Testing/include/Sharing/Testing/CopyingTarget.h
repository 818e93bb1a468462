#pragma once

// A sharing target for tests: it asks for a conversion (a video to "mp4_h_264" with the cut
// intervals, a still to jpg) into its conversion folder, and "uploads" by copying the converted
// file into its upload folder, showing the copy through its progress and result behaviours.
// Every call is noted in order. Registered and resolved as the online targets are.

#include <gtest/gtest.h>

#include <Converting/Testing/ConvertingTesting.h>
#include <Hypodermic/ComponentContext.h>
#include <Hypodermic/ContainerBuilder.h>
#include <Hypodermic/ResolutionException.h>
#include <Korvel/Rv/IProgressStrategy.h>
#include <Korvel/Rv/IResultStrategy.h>
#include <Korvel/Rv/Sharing/AbstractSharingManager.h>
#include <Korvel/Rv/Sharing/SharingProgressBehaviour.h>
#include <Korvel/Rv/Sharing/SharingResultBehaviour.h>
#include <Korvel/Rv/Sharing/SharingResultContext.h>
#include <Korvel/Social/RequestResult.h>

#include <QPointer>
#include <QTime>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Korvel::Rv::Service::Sharing::Copying
{
using ResultStrategy = IResultStrategy<SharingResultContext, Social::RequestResult>;

class CopyingTarget : public AbstractSharingManager
{
public:
    CopyingTarget(std::shared_ptr<IProgressStrategy> progress, std::shared_ptr<ResultStrategy> result)
        : m_progress(std::move(progress)), m_result(std::move(result))
    {
    }

    // What a test sets before sharing.
    Type type = Type::KorvelCloud;
    QString name = QStringLiteral("Copy Box");
    std::string convertFolder;
    std::string uploadFolder;
    // The link of an uploaded file: this text followed by the file's name.
    QString linkBase = QStringLiteral("https://share.example.com/");
    std::set<ResultShowOption> options = {ResultShowOption::ShowLink, ResultShowOption::CopyLinkAtOnce};
    // Asks with the two-argument form and this flag when set.
    std::optional<bool> showConversionResult;

    // What the target was told.
    std::vector<std::string> calls;
    std::vector<CutIntervals> sharedCuts;
    std::vector<std::string> uploaded;

    void ShareFile(const Korvel::ioPath& file, const CutIntervals& cuts) override
    {
        calls.push_back("ShareFile");
        sharedCuts.push_back(cuts);
        const std::filesystem::path source(file.utf8string());
        const std::string stem = source.stem().string();
        const bool still = source.extension() == ".png" || source.extension() == ".bmp";
        ConvertationContext context;
        if (still)
            context = ConvertingTesting::PhotoRequest(file.utf8string(), convertFolder + "/" + stem + ".jpg", "jpg");
        else
        {
            context = ConvertingTesting::VideoRequest(file.utf8string(), convertFolder + "/" + stem + ".mp4");
            context.video->cuts = cuts;
        }
        if (showConversionResult)
            emit ConvertingRequested(context, *showConversionResult);
        else
            emit ConvertingRequested(context);
    }

    void Upload(const ConvertationContext& context) override
    {
        calls.push_back("Upload");
        uploaded.push_back(context.target.utf8string());
        m_progress->OnStart(context);
        const std::filesystem::path from(context.target.utf8string());
        const std::filesystem::path to = std::filesystem::path(uploadFolder) / from.filename();
        std::error_code error;
        const bool copied = std::filesystem::copy_file(from, to, error);
        m_progress->Process(1.0f, QTime(0, 0), QTime(0, 0));
        m_progress->OnStop();

        SharingResultContext result;
        result.context = context;
        result.link = QUrl(linkBase + QString::fromStdString(from.filename().string()));
        result.showOptions = options;
        // The result runs windows of their own; the target may be let go meanwhile.
        const QPointer<CopyingTarget> alive(this);
        m_result->Process(result, copied ? Social::RequestResult::Done : Social::RequestResult::Error);
        if (alive)
            emit SharingFinished(Korvel::ioPath(to.string()), copied);
    }

    void Cancel() override
    {
        calls.push_back("Cancel");
        emit SharingCanceled();
    }

    void Reset() override { calls.push_back("Reset"); }
    Type GetType() const override { return type; }
    QString GetSharingName() const override { return name; }

private:
    std::shared_ptr<IProgressStrategy> m_progress;
    std::shared_ptr<ResultStrategy> m_result;
};

// The target, transient, with the sharing progress and result behaviours.
inline Hypodermic::ContainerBuilder Register()
{
    Hypodermic::ContainerBuilder builder;
    builder.registerType<CopyingTarget>()
        .with<IProgressStrategy, SharingProgressBehaviour>()
        .with<ResultStrategy, SharingResultBehaviour>();
    return builder;
}

// A new target; a container without its registration throws the container's resolution exception.
inline std::shared_ptr<AbstractSharingManager> Resolve(Hypodermic::ComponentContext& context)
{
    std::shared_ptr<CopyingTarget> target = context.resolve<CopyingTarget>();
    if (!target)
        throw Hypodermic::ResolutionException("Copying target is not registered");
    return target;
}
}
