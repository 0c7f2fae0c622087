#pragma once

#include "base/list.h"
#include "base/shared.h"
#include "base/vector.h"
#include "engine/scene/component.h"
#include "net/packets/arena_enums.h"
#include "net/packets/fwd.h"

namespace zqd {

class LocalizeText;
class POPUP_ArenaReward;
class UIIcon;
class UILabel;
class UISprite;
class UISpriteMulti;
class UIWidget;

// A row of the arena's season rewards: the places that it covers and what they earn, the row of the player's place
// lit.
class UIPopupArenaRewardContent : public Component {
    ZQD_COMPONENT(UIPopupArenaRewardContent, Component);

public:
    struct RewardObject {
        ZQD_SCENE_RECORD(RewardObject);
        Ref<UILabel> m_RewardText;
        Ref<UIIcon> m_RewardIcon;
    };

    // Rows count from 1; the first has no row before it.
    void Setup(int order_idx, const Shared<CS_ArenaRewardItemInfo>& itemInfo,
               const Shared<CS_ArenaRewardItemInfo>& prevInfo, bool highlight);

    Ref<UISpriteMulti> m_Cover;
    Ref<LocalizeText> m_RankText;
    // The label's width in the first four rows, and in the later ones.
    Vector2 m_RankTextWidth{240, 240};
    Ref<UISprite> m_HighLight;
    Ref<UIWidget> m_RewardOneRoot;
    RewardObject m_RewardOne;
    Ref<UIWidget> m_RewardXRoot;
    List<RewardObject> m_RewardXs;
};

// A tab of the reward popup: one league.
class UIPopupArenaRewardTierTab : public Component {
    ZQD_COMPONENT(UIPopupArenaRewardTierTab, Component);

public:
    void Init(const Ref<POPUP_ArenaReward>& popup) { mPopupArenaReward = popup; }
    void Setup(eARENA_LEAGUE_TIER tier, bool is_active);
    void OnClick();

    eARENA_LEAGUE_TIER Tier() const { return mAreanaLeagueTier; }

    Ref<UISprite> m_TierIMGButton;
    Ref<UISprite> m_SelectedIMG;

private:
    Ref<POPUP_ArenaReward> mPopupArenaReward;
    eARENA_LEAGUE_TIER mAreanaLeagueTier{};
};

}  // namespace zqd
