/*
 * Turns PulseAudio's asynchronous queries into plain return values. Each query keeps a request
 * object on its stack and passes its address as user data, while ThreadedContext::Request
 * connects, issues the call and waits. The callback copies the answer on the main-loop thread and
 * finishes the completion. The stack object outlives the callback because Request cancels a late
 * call before it returns.
 */
#include "PulseClient/Queries.h"

namespace Native::Pulse
{
namespace
{
// This callback comes once, without an end marker. A null info means failure: the wait still ends,
// but the result stays empty.
struct ServerRequest
{
    Completion completion;
    std::optional<PulseServerInfo> result;

    static void OnInfo(pa_context*, const pa_server_info* info, void* userData)
    {
        auto* request = static_cast<ServerRequest*>(userData);
        if (info)
        {
            PulseServerInfo server;
            // The strings belong to the library and last only for the callback, so they are
            // copied. Null is replaced first, since a std::string can't be built from it.
            server.serverName = info->server_name ? info->server_name : "";
            server.version = info->server_version ? info->server_version : "";
            server.defaultSinkName = info->default_sink_name ? info->default_sink_name : "";
            server.defaultSourceName = info->default_source_name ? info->default_source_name : "";
            request->result = server;
        }
        request->completion.Finish();
    }
};

struct SinkRequest
{
    Completion completion;
    std::optional<PulseSinkInfo> result;

    static void OnInfo(pa_context*, const pa_sink_info* info, int eol, void* userData)
    {
        auto* request = static_cast<SinkRequest*>(userData);
        // Positive after the last entry, negative on an error such as an unknown name. Both must
        // end the wait, or the caller would sit until its deadline.
        if (eol != 0)
        {
            request->completion.Finish();
            return;
        }
        if (info && !request->result)
        {
            PulseSinkInfo sink;
            sink.index = info->index;
            sink.name = info->name ? info->name : "";
            sink.description = info->description ? info->description : "";
            sink.monitorSourceName = info->monitor_source_name ? info->monitor_source_name : "";
            request->result = sink;
        }
    }
};

// Serves single lookups and the full list alike: entries pile up until the end marker arrives.
struct SourceRequest
{
    Completion completion;
    std::vector<PulseSourceInfo> results;

    static void OnInfo(pa_context*, const pa_source_info* info, int eol, void* userData)
    {
        auto* request = static_cast<SourceRequest*>(userData);
        if (eol != 0)
        {
            request->completion.Finish();
            return;
        }
        if (!info)
            return;
        PulseSourceInfo source;
        source.index = info->index;
        source.name = info->name ? info->name : "";
        source.description = info->description ? info->description : "";
        // A source that monitors no sink carries the invalid index here.
        source.isMonitor = info->monitor_of_sink != PA_INVALID_INDEX;
        source.monitorOfSinkName = info->monitor_of_sink_name ? info->monitor_of_sink_name : "";
        source.sysfsPath = PropertyText(info->proplist, "sysfs.path");
        source.alsaCard = PropertyText(info->proplist, "alsa.card");
        // The mean over all channels, where PA_VOLUME_NORM (65536) is full volume: 32768 gives
        // 0.5, and an amplified source exceeds 1. The cast comes first to avoid integer division.
        source.volume = static_cast<double>(pa_cvolume_avg(&info->volume)) / PA_VOLUME_NORM;
        request->results.push_back(std::move(source));
    }
};

// An unknown source leaves the list empty and becomes nullopt.
std::optional<PulseSourceInfo> First(std::vector<PulseSourceInfo>&& sources)
{
    if (sources.empty())
        return std::nullopt;
    return std::move(sources.front());
}
} // namespace

std::optional<PulseServerInfo> QueryServerInfo(ThreadedContext& context, Clock::time_point deadline)
{
    ServerRequest request;
    // Capturing by reference works because the request is issued before Request returns.
    if (!context.Request(deadline, request.completion, [&request](pa_context* pulse) {
            return pa_context_get_server_info(pulse, &ServerRequest::OnInfo, &request);
        }))
        return std::nullopt;
    return request.result;
}

std::optional<PulseSinkInfo> QuerySinkByName(ThreadedContext& context, const std::string& name,
                                             Clock::time_point deadline)
{
    SinkRequest request;
    if (!context.Request(deadline, request.completion, [&](pa_context* pulse) {
            return pa_context_get_sink_info_by_name(pulse, name.c_str(), &SinkRequest::OnInfo, &request);
        }))
        return std::nullopt;
    return request.result;
}

std::optional<PulseSourceInfo> QuerySourceByName(ThreadedContext& context, const std::string& name,
                                                 Clock::time_point deadline)
{
    SourceRequest request;
    if (!context.Request(deadline, request.completion, [&](pa_context* pulse) {
            return pa_context_get_source_info_by_name(pulse, name.c_str(), &SourceRequest::OnInfo, &request);
        }))
        return std::nullopt;
    return First(std::move(request.results));
}

std::optional<PulseSourceInfo> QuerySourceByIndex(ThreadedContext& context, std::uint32_t index,
                                                  Clock::time_point deadline)
{
    SourceRequest request;
    if (!context.Request(deadline, request.completion, [&](pa_context* pulse) {
            return pa_context_get_source_info_by_index(pulse, index, &SourceRequest::OnInfo, &request);
        }))
        return std::nullopt;
    return First(std::move(request.results));
}

std::vector<PulseSourceInfo> QuerySources(ThreadedContext& context, Clock::time_point deadline)
{
    SourceRequest request;
    if (!context.Request(deadline, request.completion, [&](pa_context* pulse) {
            // Entries that arrived before a missed deadline are dropped: the caller gets the whole
            // list or none.
            return pa_context_get_source_info_list(pulse, &SourceRequest::OnInfo, &request);
        }))
        return {};
    return std::move(request.results);
}
} // namespace Native::Pulse
