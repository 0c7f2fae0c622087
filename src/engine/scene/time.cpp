/*
 * Moves the frame clocks on through one shared `Advance`, by measured time or by given steps.
 * `RealTime` reads the steady clock, or in stepped mode the time stored for the frame.
 */
#include "engine/scene/time.h"

#include <algorithm>
#include <chrono>

namespace zqd {
namespace {

double SteadySeconds() {
    static const auto kStart = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - kStart).count();
}

}  // namespace

double Time::RealTime() {
    return stepped_ ? frame_real_time_ : SteadySeconds();
}

void Time::BeginRealFrame() {
    stepped_ = false;
    const double now = SteadySeconds();
    Advance(now - frame_real_time_);
    frame_real_time_ = now;
}

void Time::BeginSteppedFrame(float seconds) {
    stepped_ = true;
    Advance(seconds);
    frame_real_time_ += seconds;
}

void Time::Advance(double seconds) {
    // The limit comes before the scale: a stall of 0.5 s at scale 2 gives an unscaled delta of 1/3
    // and a scaled one of 2/3. A negative time counts as 0.
    unscaled_delta_ = std::clamp(static_cast<float>(seconds), 0.f, kMaxDelta);
    delta_ = unscaled_delta_ * scale_;
    unscaled_now_ += unscaled_delta_;
    now_ += delta_;
    ++frame_count_;
}

void Time::Reset() {
    interface_follows_scale_ = false;
    delta_ = unscaled_delta_ = 0;
    now_ = unscaled_now_ = frame_real_time_ = 0;
    frame_count_ = 0;
    scale_ = 1;
}

}  // namespace zqd
