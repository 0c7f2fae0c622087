/*
 * Keeps an estimate of the server's time by anchoring the last reported time to the steady clock
 * and adding the steady time that has passed since. A per-frame update drives the one-second
 * callbacks, and that same tick checks whether a new synchronisation is due. A reply turns its
 * round trip into a latency sample, re-anchors the clock and schedules the next request. All of
 * this shares one state object, which is created on first use.
 */
#include "system/halv_time.h"

#include <cmath>
#include <numeric>

#include "base/event.h"
#include "base/list.h"
#include "engine/scene/time.h"
#include "system/server_link.h"

namespace zqd {
namespace {

constexpr int kLatencySamples = 5;

struct ClockState {
    // The server's time at the steady time `set_at`.
    DateTime server_time = DateTime::Now();
    double set_at = Time::RealTime();

    Event<> one_second_timer;
    float since_tick = 0;

    bool sync_enabled = false;
    DateTime next_sync;
    int sync_interval = 10;
    double sent_at = 0;
    float latency = 0;
    List<float> latency_samples;
};

ClockState& Clock() {
    static ClockState state;
    return state;
}

// Keeps the samples within one deviation of the median, in ascending order.
void DropOutliers(List<float>& samples) {
    samples.Sort();
    const float median = samples[samples.Count() / 2];
    float squares = 0;
    for (const float sample : samples) squares += (sample - median) * (sample - median);
    const float deviation = std::sqrt(squares / static_cast<float>(samples.Count()));
    samples.RemoveAll([&](float sample) { return sample < median - deviation || sample > median + deviation; });
}

}  // namespace

DateTime HalvTime::REAL_TIME() {
    const ClockState& clock = Clock();
    return clock.server_time.AddSeconds(Time::RealTime() - clock.set_at);
}

DateTime HalvTime::SERVER_TIME() {
    return Clock().server_time;
}

void HalvTime::SetSERVER_TIME(DateTime value) {
    ClockState& clock = Clock();
    // Both halves of the anchor must change together, or `REAL_TIME` would count the elapsed time
    // twice or not at all.
    clock.server_time = value.AddSeconds(clock.latency);
    clock.set_at = Time::RealTime();
}

void HalvTime::UpdateTime() {
    ClockState& clock = Clock();
    clock.since_tick += Time::UnscaledDelta();
    if (clock.since_tick < 1) return;
    // The excess is dropped, so a frame of 2.5 seconds gives one tick, not two.
    clock.since_tick = 0;
    clock.one_second_timer();
    if (clock.sync_enabled && REAL_TIME() >= clock.next_sync) TimeSync_DO();
}

void HalvTime::AddOneSecondsTimer(const delegateOneSecondsTimer& callback, bool firstCall) {
    Clock().one_second_timer += callback;
    if (firstCall) callback();
}

void HalvTime::RemoveOneSecondsTimer(const delegateOneSecondsTimer& callback) {
    Clock().one_second_timer -= callback;
}

// The interface's own animations run on unscaled time, so they need not be told.
float HalvTime::SetTimeScale(float value) {
    Time::SetScale(value);
    Time::SetInterfaceFollowsScale(false);
    return Time::Scale();
}

void HalvTime::Reset() {
    Clock() = {};
}

void HalvTime::TimeSync_DO() {
    if (ServerLink& server = ServerLink::Current(); server.IsConnected()) {
        Clock().sent_at = Time::RealTime();
        server.SendTimeSync();
    }
    // Scheduled even without a connection, so a missed request is tried again after the interval.
    // This call also enables the sync, so one `TimeSync_DO` starts the repetition.
    TimeSync_NextTimeReset();
}

void HalvTime::TimeSync_NextTimeReset() {
    ClockState& clock = Clock();
    clock.sync_enabled = true;
    clock.next_sync = REAL_TIME().AddSeconds(clock.sync_interval);
}

// The whole round trip counts as the latency.
void HalvTime::TimeSync_Received(DateTime server_time, int interval) {
    ClockState& clock = Clock();
    clock.sync_interval = interval;
    clock.latency_samples.Add(static_cast<float>(Time::RealTime() - clock.sent_at));
    // The latency must be renewed before `SetSERVER_TIME`, which adds it, and the next request is
    // scheduled last because it counts from the new clock.
    clock.latency = TimeSync_LatencyReCalc();
    SetSERVER_TIME(server_time);
    TimeSync_NextTimeReset();
}

float HalvTime::TimeSync_LatencyReCalc() {
    List<float>& samples = Clock().latency_samples;
    if (samples.IsEmpty()) return 0;
    if (samples.Count() > kLatencySamples) DropOutliers(samples);
    const float mean = std::accumulate(samples.begin(), samples.end(), 0.f) / static_cast<float>(samples.Count());
    while (samples.Count() > kLatencySamples) samples.RemoveAt(0);
    return mean;
}

void HalvTime::SetTimeSyncEnable(bool enable) {
    ClockState& clock = Clock();
    clock.sync_enabled = enable;
    if (enable) return;
    clock.latency = 0;
    clock.latency_samples.Clear();
}

}  // namespace zqd
