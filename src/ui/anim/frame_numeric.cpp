/*
 * Rolls numbers over time, with `Rolled` giving the value for an elapsed time. A counter runs
 * between given ends and may then make further passes; a monitor polls a value and sends the
 * displayed one after it through its action. The manager updates its monitors in list order and
 * tolerates actions that change the list.
 */
#include "ui/anim/frame_numeric.h"

#include "base/checked.h"
#include "engine/scene/time.h"

namespace zqd {
namespace {

template <class T>
T Rolled(T from, T to, double elapsed, float duration) {
    // A negative time is a start delay still running. The next check also catches a duration of 0
    // before the division.
    if (elapsed < 0) return from;
    if (elapsed >= duration) return to;
    const double change = (static_cast<double>(to) - static_cast<double>(from)) * (elapsed / duration);
    if constexpr (std::is_integral_v<T>) {
        // The change is computed in double but added as an integer, so a large `from` keeps its
        // low digits. From 100 to 200, a quarter of the way adds 25 and gives 125.
        return static_cast<T>(WrapAdd<int64_t>(from, ToInt<int64_t>(change)));
    } else {
        return from + static_cast<T>(change);
    }
}

}  // namespace

template <class T>
FrameCounter<T>::FrameCounter(T begin, T end, float duration, float start_delay)
    : duration(duration),
      startTime(Time::Now() + start_delay),
      begin(begin),
      end(end),
      value(begin),
      interValue(begin) {}

template <class T>
void FrameCounter<T>::SetLoopCount(int count, T loop_begin, T loop_end) {
    // The present pass keeps its ends; these apply once it is over, for `count` passes more.
    loopcount = count;
    loopBegin = loop_begin;
    loopEnd = loop_end;
    tmpCurrentLoop = 0;
}

template <class T>
bool FrameCounter<T>::Update() {
    progressTime = static_cast<float>(Time::Now() - startTime);
    value = Rolled(begin, end, progressTime, duration);
    if (value != end) return false;
    if (tmpCurrentLoop >= loopcount) return true;
    ++tmpCurrentLoop;
    // Time beyond the end is carried over: with a duration of 1 and 1.2 elapsed, the next pass
    // starts 0.2 in the past. The `max` matters when the end value was reached early, as with
    // equal ends.
    startTime = Time::Now() - std::max(progressTime - duration, 0.f);
    progressTime = 0;
    begin = loopBegin;
    end = loopEnd;
    return false;
}

template <class T>
FrameNumericMonitoring<T>::FrameNumericMonitoring(Delegate<T()> get_value, Display action, float time_gap,
                                                  Delegate<bool()> check_start)
    : _GetValue(std::move(get_value)),
      _CheckStart(std::move(check_start)),
      _Action(std::move(action)),
      changedTime(Time::Now()),
      timeGap(time_gap) {
    // The action is therefore called from within the constructor.
    Reset();
}

template <class T>
void FrameNumericMonitoring<T>::Reset() {
    _StartValue = _Value = _NewValue = GetValue();
    SetIsAnimating(false);
    _Action(_Value, FrameNumericMonitoringType::Reset);
}

template <class T>
void FrameNumericMonitoring<T>::Update() {
    const bool was_animating = IsAnimating();
    const T latest = GetValue();
    auto phase = FrameNumericMonitoringType::Animating;
    // While the check refuses, `_NewValue` keeps the old target, so the change is noticed again on
    // the next update.
    if (latest != _NewValue && (!_CheckStart || _CheckStart())) {
        const bool is_single_step =
            _Value == _NewValue && std::abs(static_cast<double>(latest) - static_cast<double>(_NewValue)) == 1;
        // Dating a single step back by the whole gap makes the next update finish it at once.
        changedTime = Time::Now() - (is_single_step ? timeGap : 0);
        _NewValue = latest;
        // A change in mid-roll goes on from what is displayed: at 40 on the way to 100, a new 200
        // rolls from 40 to 200.
        _StartValue = _Value;
        SetIsAnimating(true);
        phase = FrameNumericMonitoringType::Start;
    }
    if (!IsAnimating()) return;
    if (was_animating) {
        const double elapsed = Time::Now() - changedTime;
        const T before = std::exchange(_Value, Rolled(_StartValue, _NewValue, elapsed, timeGap));
        // The finish is reported even if the value did not move in this update; before that, an
        // unchanged value is not sent again.
        if (elapsed > timeGap) {
            SetIsAnimating(false);
            phase = FrameNumericMonitoringType::Finish;
        } else if (_Value == before) {
            return;
        }
    }
    _Action(_Value, phase);
}

// The members are defined in this source file, so another value type needs its own line here to
// link.
template class FrameCounter<int32_t>;
template class FrameCounter<int64_t>;
template class FrameCounter<float>;
template class FrameNumericMonitoring<int32_t>;
template class FrameNumericMonitoring<int64_t>;
template class FrameNumericMonitoring<float>;

void FrameNumericMonitoringManager::Reset() {
    // The walk uses a copy, as an action may add or remove monitors.
    for (const auto& monitor : List(m_Monitorings)) monitor->Reset();
}

void FrameNumericMonitoringManager::KeepWhileUpdating() {
    // Callers invoke this before they change the list, so the first change saves it as it stood
    // when the update began; later ones leave that copy alone.
    if (mUpdating && !mUpdated) mUpdated = m_Monitorings;
}

void FrameNumericMonitoringManager::Update() {
    // An action that updates the manager again goes through a copy of its own.
    if (mUpdating) {
        for (const auto& monitor : List(m_Monitorings)) monitor->Update();
        return;
    }
    mUpdating = true;
    // The destructor also runs when an action throws; otherwise `mUpdating` would stay set and
    // later updates would take the nested path.
    struct Done {
        FrameNumericMonitoringManager& manager;
        ~Done() {
            manager.mUpdating = false;
            manager.mUpdated.reset();
        }
    } done{*this};
    // The list is chosen anew at each step. If an action changes it midway, the walk goes on in
    // the saved copy, where the index still fits.
    for (int i = 0; i < (mUpdated ? *mUpdated : m_Monitorings).Count(); ++i) {
        (mUpdated ? *mUpdated : m_Monitorings)[i]->Update();
    }
}

bool FrameNumericMonitoringManager::IsAnimating() const {
    return m_Monitorings.Exists([](const auto& monitor) { return monitor->IsAnimating(); });
}

}  // namespace zqd
