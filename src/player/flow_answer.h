#pragma once

#include "base/delegate.h"
#include "base/enum.h"
#include "base/value.h"

namespace zqd {

// What the player state shares with the flows above it, which ask the player and show the outcome: the answer to a
// question, and the effect of a reward's popup.

// The button ids of an answer. `kNoChoice` is the close button, a touch outside or the back key.
inline constexpr int kNoChoice = -1;
inline constexpr int kNo = 0;
inline constexpr int kYes = 1;

// Gets a popup's button id and parameters. Bind a method or lambda that takes both, only the id, or nothing.
class delegatePopupCallback : public Delegate<void(int, const ValueList&)> {
public:
    using Delegate::Delegate;
    delegatePopupCallback() = default;
    delegatePopupCallback(Delegate<void(int, const ValueList&)> callback) : Delegate(std::move(callback)) {}
    delegatePopupCallback(Delegate<void(int)> callback);
    delegatePopupCallback(Action callback);
};

// A member is named as its effect.
ZQD_ENUM(eREWARD_EFFECT_ID, int32_t, None, UI_GetItem, UI_BonusChest);

}  // namespace zqd
