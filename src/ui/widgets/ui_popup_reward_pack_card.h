#pragma once

#include <optional>

#include "base/list.h"
#include "base/routine.h"
#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"

namespace zqd {

class POPUP_RewardPack;
class UIIcon;
class UILabel;
class UISprite;

// One card pack of the reward pack popup: a stack of face-down cards and the number still closed. A tap opens the top
// card; the popup can have all of them opened in turn. Each opened card is handed to the popup as a card or as pieces.
class UIPopupRewardPackCard : public Component {
    ZQD_COMPONENT(UIPopupRewardPackCard, Component);

public:
    // `index` counts from 1 among `total` packs.
    void Init(const Ref<POPUP_RewardPack>& popup, const Shared<CS_RewardPackCardData>& pack, int index, int total);
    void UnInit();
    int Count() const { return mRewardList.Count(); }
    // The pack's own list; none before Init.
    std::optional<List<Shared<CS_RewardData>>> GetRewardCardList() const;
    // Opens one card after the other until none is closed.
    Routine OpenAllCards();
    Routine OpenCardReward(Shared<CS_RewardData> card_reward);
    bool IsAnimating() const { return mAnimating; }
    // Where the top card of pack `index` of `total` moves aside before it flies to the middle.
    static float SidePosition(float x, int index, int total);

    // Entry 0 is the top card, which turns over.
    List<Ref<UIIcon>> m_CardIcon;
    Ref<UISprite> m_CheckBlock;
    Ref<UILabel> m_RewardCountText;

private:
    void OnCllickedCard();
    void ShowCount();

    Ref<POPUP_RewardPack> mPopupRewardPack;
    Shared<CS_RewardPackCardData> mPackCardData;
    List<Shared<CS_RewardData>> mRewardList;
    bool mAnimating = false;
    int mUIIndex = 0;
    int mUITotal = 0;
};

}  // namespace zqd
