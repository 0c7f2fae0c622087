// Numbers that roll from one value to another on scaled time. Their owner updates them once a frame.
#pragma once

#include <cstdint>
#include <optional>

#include "base/delegate.h"
#include "base/enum.h"
#include "base/list.h"
#include "base/shared.h"

namespace zqd {

// For int32_t, int64_t and float.
template <class T>
class FrameCounter {
public:
    FrameCounter(T begin, T end, float duration, float start_delay = 0);

    // Returns whether it has reached the end.
    bool Update();
    T Value() const { return value; }
    T ValueBegin() const { return begin; }
    T ValueEnd() const { return end; }
    float ProgressTime() const { return progressTime; }
    // The change since this was last asked.
    T DeltaValue() { return value - std::exchange(interValue, value); }
    bool IsEnd() const { return value == end; }
    // Adds passes between two other values.
    void SetLoopCount(int count, T loop_begin, T loop_end);

private:
    float duration;
    double startTime;
    float progressTime = 0;
    T begin, end, value, interValue;
    int loopcount = 0;
    T loopBegin{}, loopEnd{};
    int tmpCurrentLoop = 0;
};

using FrameNumeric = FrameCounter<int32_t>;
using FrameNumericLong = FrameCounter<int64_t>;
using FrameNumericFloat = FrameCounter<float>;

ZQD_ENUM(FrameNumericMonitoringType, int32_t, Reset, Start, Animating, Finish);

class FrameNumericMonitoringBase {
public:
    virtual ~FrameNumericMonitoringBase() = default;

    bool IsAnimating() const { return mIsAnimating; }
    void SetIsAnimating(bool animating) { mIsAnimating = animating; }
    // Shows the present value at once.
    virtual void Reset() = 0;
    virtual void Update() = 0;

private:
    bool mIsAnimating = false;
};

// Watches a value and, when it changes, rolls the displayed one after it. A step of one does not roll.
template <class T>
class FrameNumericMonitoring final : public FrameNumericMonitoringBase {
public:
    using Display = Delegate<void(T, FrameNumericMonitoringType)>;

    // Changes wait for as long as `check_start` says no.
    FrameNumericMonitoring(Delegate<T()> get_value, Display action, float time_gap, Delegate<bool()> check_start = {});

    void Reset() override;
    void Update() override;
    T Value() const { return _Value; }
    T GetValue() const { return _GetValue ? _GetValue() : _NewValue; }

private:
    T _StartValue{}, _Value{}, _NewValue{};
    Delegate<T()> _GetValue;
    Delegate<bool()> _CheckStart;
    Display _Action;
    double changedTime;
    float timeGap;
};

using FrameNumericMonitoringInt = FrameNumericMonitoring<int32_t>;
using FrameNumericMonitoringLong = FrameNumericMonitoring<int64_t>;
using FrameNumericMonitoringFloat = FrameNumericMonitoring<float>;

// Its `Update` goes through the monitors as they stood when it began, whatever their actions add or remove.
class FrameNumericMonitoringManager {
public:
    void Add(Shared<FrameNumericMonitoringBase> monitor) {
        KeepWhileUpdating();
        m_Monitorings.Add(std::move(monitor));
    }
    void Remove(const Shared<FrameNumericMonitoringBase>& monitor) {
        KeepWhileUpdating();
        m_Monitorings.Remove(monitor);
    }
    int Count() const { return m_Monitorings.Count(); }
    void Clear() {
        KeepWhileUpdating();
        m_Monitorings.Clear();
    }
    void Reset();
    void Update();
    bool IsAnimating() const;

private:
    // The list is copied only when it changes during an update, for the rest of that update.
    void KeepWhileUpdating();

    List<Shared<FrameNumericMonitoringBase>> m_Monitorings;
    bool mUpdating = false;
    std::optional<List<Shared<FrameNumericMonitoringBase>>> mUpdated;
};

}  // namespace zqd
