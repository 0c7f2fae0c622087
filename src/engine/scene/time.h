#pragma once

#include <cstdint>

namespace zqd {

// The clocks of the frame loop, in seconds. All but `RealTime` stand still during a frame.
class Time {
public:
    // A longer frame counts as this long, so that a stall does not make things jump.
    static constexpr float kMaxDelta = 1.f / 3;

    static float Delta() { return delta_; }
    static float UnscaledDelta() { return unscaled_delta_; }
    // The sums of the two deltas.
    static double Now() { return now_; }
    static double UnscaledNow() { return unscaled_now_; }
    // Since the start, stalls and pauses included. In stepped mode only the steps move it.
    static double RealTime();
    static int64_t FrameCount() { return frame_count_; }

    // Takes effect with the next frame. 0 stops scaled time; less counts as 0.
    static float Scale() { return scale_; }
    static void SetScale(float scale) { scale_ = scale > 0 ? scale : 0; }

    // What the widgets animate by: real time, unless it was told to follow the scale.
    static float InterfaceDelta() { return interface_follows_scale_ ? delta_ : unscaled_delta_; }
    static void SetInterfaceFollowsScale(bool follows) { interface_follows_scale_ = follows; }

    // Frames a second that `FrameLoop::Run` does not exceed; 0 or less for no limit.
    static int FrameRateLimit() { return frame_rate_limit_; }
    static void SetFrameRateLimit(int limit) { frame_rate_limit_ = limit; }

private:
    friend class FrameLoop;

    static void BeginRealFrame();
    static void BeginSteppedFrame(float seconds);
    static void Advance(double seconds);
    static void Reset();

    static inline float delta_ = 0;
    static inline float unscaled_delta_ = 0;
    static inline double now_ = 0;
    static inline double unscaled_now_ = 0;
    static inline double frame_real_time_ = 0;
    static inline int64_t frame_count_ = 0;
    static inline float scale_ = 1;
    static inline bool interface_follows_scale_ = false;
    static inline int frame_rate_limit_ = 60;
    static inline bool stepped_ = false;
};

}  // namespace zqd
