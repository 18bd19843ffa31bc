#include "racedata/TRLineFramer.h"
#include "racedata/TRReceiverBase.h"
#include "racedata/TRtmcObjectEventDistributor.h"
#include "racedata/TRVelmoraInfo.h"
#include "support/FeedSession.h"
#include "support/ModelFeed.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

// Feed lines per second from received bytes to the race model: framing, line
// command and command handlers, on the local clock as the display runs.
namespace {
constexpr qsizetype SegmentSize = 1448; // bytes per received TCP segment

// Does what a view does with a publication: looks at the object and reads a
// field or two.
class ReadingReceiver : public TRReceiverBase
{
public:
    ReadingReceiver()
        : TRReceiverBase(QStringLiteral("ReadingReceiver"))
    {}

    void ObjectEvent(TRInfoObject* Obj) override
    {
        if (const auto* line = dynamic_cast<TRPosInfoLine*>(Obj)) {
            seen += line->GetPosition() + line->GetRegistrationNumber().size();
        } else if (const auto* lap = dynamic_cast<TRLap*>(Obj)) {
            kept = *lap; // the passing object is reused, so keepers copy it
            seen += kept.GetLapTime();
        } else if (const auto* model = dynamic_cast<TRVelmoraInfo*>(Obj)) {
            seen += model->GetCurrentTime() + model->GetFlagStatus().size();
        }
        benchmark::DoNotOptimize(seen);
    }

private:
    qint64 seen = 0;
    TRLap kept;
};

// 20 receivers spread as the views of a full layout would be.
class Subscriptions
{
public:
    Subscriptions()
    {
        const std::pair<QStringView, int> spread[] = {{ChannelName::MonitorInfo, 8},
                                                      {ChannelName::RaceInfo, 5},
                                                      {ChannelName::PQInfo, 3},
                                                      {ChannelName::AtTheLineInfo, 3},
                                                      {ChannelName::ClearAll, 1}};
        for (const auto& [channel, count] : spread) {
            for (int i = 0; i < count; ++i) {
                receivers.emplace_back(channel, std::make_shared<ReadingReceiver>());
                RegisterReceiver(channel, receivers.back().second);
            }
        }
    }
    ~Subscriptions()
    {
        for (const auto& [channel, receiver] : receivers)
            UnregisterReceiver(channel, receiver);
    }
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;

    std::size_t Count() const { return receivers.size(); }

private:
    std::vector<std::pair<QStringView, std::shared_ptr<ReadingReceiver>>> receivers;
};

void Replay(const QByteArray& bytes, TRLineFramer& framer, TRVelmoraInfo& model)
{
    for (qsizetype at = 0; at < bytes.size(); at += SegmentSize)
        ApplyFeedBytes(framer,
                       QByteArrayView(bytes).sliced(at, std::min(SegmentSize, bytes.size() - at)),
                       model);
}

void RunSession(benchmark::State& state)
{
    const FeedSession& session = PracticeAndRaceSession();
    TRVelmoraInfo model;
    TRLineFramer framer;
    for (auto _ : state)
        Replay(session.Bytes, framer, model); // the session's first record resets the model
    state.SetItemsProcessed(state.iterations() * session.Lines);
    state.counters["lines/s"] =
        benchmark::Counter(double(state.iterations()) * session.Lines, benchmark::Counter::kIsRate);
    state.SetLabel(
        QStringLiteral("%1 lines: %2").arg(session.Lines).arg(session.Mix()).toStdString());
}

void BM_FeedWithoutReceivers(benchmark::State& state)
{
    RunSession(state);
}
BENCHMARK(BM_FeedWithoutReceivers)->Unit(benchmark::kMillisecond);

void BM_FeedWithTwentyReceivers(benchmark::State& state)
{
    const Subscriptions subscriptions;
    RunSession(state);
    state.counters["receivers"] = double(subscriptions.Count());
}
BENCHMARK(BM_FeedWithTwentyReceivers)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
