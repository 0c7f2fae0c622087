#pragma once

#include <optional>

#include "base/delegate.h"
#include "player/record_lists.h"

namespace zqd {

struct CS_CardData;
struct CS_GameItemData;
struct G2C_CardExpGameItemUseAck;
struct _P_CardExpGameItemUseData;

// The EXP items chosen for one card: a count for each item touched, in the order first touched, and what they give.
// An entry lowered to 0 stays.
class CardExpItemChoice {
public:
    // The entry of the item; a new one with count 0 when `create` is set and there is none.
    Shared<_P_CardExpGameItemUseData> Applied(int item_idn, bool create);
    int AppliedCount(int item_idn) const;
    bool HasAny() const;
    void Clear() { mAppliedItemList.Clear(); }
    // The sum of the items' EXP, truncated.
    int GetAddedEXP() const;
    // Copies of the entries with a count, for a request.
    Records<_P_CardExpGameItemUseData> UsedList() const;
    // Asks the server to use the chosen items on the card, unless a use waits for its reply.
    void SendUse(int card_idn, const Delegate<void(const G2C_CardExpGameItemUseAck&)>& replied) const;

    // The EXP items that the player holds, the highest item number first.
    static Records<CS_GameItemData> OwnedItems();

    // The EXP above the card's capped level that `total` gives, negative below it; nothing without a level row.
    static std::optional<int> OverExp(const CS_CardData& card, int total);

private:
    Records<_P_CardExpGameItemUseData> mAppliedItemList;
};

// A plus or minus button held down: the first repeat comes after 0.5 s, each next one twice as fast, down to 0.05 s.
class HoldRepeat {
public:
    void Press(bool increase) {
        mPressButton = true;
        mPressIncButton = increase;
    }
    void Release();
    // Whether a step is due in this frame.
    bool Tick(float unscaled_delta);
    bool Increases() const { return mPressIncButton; }

private:
    float mPressTime = 0;
    float mPressIncreaseSpeed = 2;
    bool mPressButton = false;
    bool mPressIncButton = false;
};

}  // namespace zqd
