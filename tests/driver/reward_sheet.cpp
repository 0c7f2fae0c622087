/*
 * Opens the reward popups with made-up rewards, one button for each way a reward can be presented.
 * The handlers do not depend on each other and keep no state, so they can be pressed in any order.
 * The pack is the only one with a second input beside the rewards: the data that tells which of
 * its cards are new. Most popups are opened by their own static helper, while several rewards at
 * once go through a request and the popup manager.
 */
#include "base/shared_list.h"
#include "engine/scene/describe.h"
#include "net/packets/arena_lab.h"
#include "net/packets/card_data.h"
#include "net/packets/reward.h"
#include "shell/popup_account_level_up.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_multi_reward_item.h"
#include "ui/framework/popup_reward_item.h"
#include "ui/framework/popup_reward_pack.h"

namespace zqd::driver {

namespace {

Shared<CS_RewardData> Reward(eREWARD_TYPE type, int value, int count) {
    return MakeShared<CS_RewardData>(type, value, count);
}

}  // namespace

// Buttons that open the reward popups with sample rewards: a pack of two card packs, one of which holds a card that
// the player has already, so that it turns into pieces.
class RewardSheet : public Component {
    ZQD_COMPONENT(RewardSheet, Component);

    void OnClickPack() {
        const auto pack = MakeShared<CS_RewardPackListData>();
        pack->pack_box_id = "pack_box_arena";
        pack->pack_box_anim_idx = 1;
        pack->title_frame_idx = 1;
        const auto heroes = MakeShared<CS_RewardPackCardData>();
        heroes->card_reward_frame_idx = 2;
        // For CardIDN the value is the card's id and the count is 1, so this pack holds the four
        // cards 3, 2, 9 and 16.
        heroes->card_reward_list = {Reward(eREWARD_TYPE::CardIDN, 3, 1), Reward(eREWARD_TYPE::CardIDN, 2, 1),
                                    Reward(eREWARD_TYPE::CardIDN, 9, 1), Reward(eREWARD_TYPE::CardIDN, 16, 1)};
        const auto monsters = MakeShared<CS_RewardPackCardData>();
        monsters->card_reward_frame_idx = 1;
        monsters->card_reward_list = {Reward(eREWARD_TYPE::CardIDN, 101, 1), Reward(eREWARD_TYPE::CardIDN, 103, 1)};
        AddToList(pack->card_pack_reward_list, heroes);
        AddToList(pack->card_pack_reward_list, monsters);
        for (const auto& reward : {Reward(eREWARD_TYPE::Gold, 0, 12500), Reward(eREWARD_TYPE::Gem, 0, 120),
                                   Reward(eREWARD_TYPE::CardPieceIDN, 7, 15)}) {
            AddToList(pack->normal_reward_list, reward);
        }
        // Every card but the goblin is new.
        const auto applied = MakeShared<CS_RewardApplyData>();
        // The two packs hold the cards 3, 2, 9, 16, 101 and 103, and only 101 is missing from this
        // list. Keep the two in step: a card added to a pack but not here counts as one that the
        // player has already.
        for (const int card : {3, 2, 9, 16, 103}) {
            const auto data = MakeShared<CS_CardData>();
            data->card_idn = card;
            AddToList(applied->new_card_list, data);
        }
        POPUP_RewardPack::OpenPopup("Arena Spoils", pack, applied, {});
    }

    void OnClickOne() {
        POPUP_RewardItem::OpenPopup(Reward(eREWARD_TYPE::Gold, 0, 1250), eREWARD_EFFECT_ID::UI_GetItem, {});
    }

    void OnClickSeveral() {
        const auto request = MakeShared<PopupRewardItemProperty>();
        request->m_RewardDataList = {Reward(eREWARD_TYPE::CardIDN, 3, 1), Reward(eREWARD_TYPE::Gem, 0, 20),
                                     Reward(eREWARD_TYPE::CardPieceIDN, 14, 5)};
        PopupManager::Instance().OpenPopup(request);
    }

    void OnClickList() {
        // Gold comes twice, as 100 and 50, and card 1 twice as well. They are passed as separate
        // entries, seven in all, so the popup has to cope with repeated rewards.
        POPUP_MultiRewardItem::OpenPopup(
            {Reward(eREWARD_TYPE::Gold, 0, 100), Reward(eREWARD_TYPE::Gold, 0, 50), Reward(eREWARD_TYPE::CardIDN, 1, 1),
             Reward(eREWARD_TYPE::CardIDN, 1, 1), Reward(eREWARD_TYPE::Gem, 0, 30), Reward(eREWARD_TYPE::SP, 0, 60),
             Reward(eREWARD_TYPE::CardPieceIDN, 20, 8)},
            {}, false, {});
    }

    void OnClickLevel() { POPUP_AccountLevelUp::OpenPopup(23, 24, 58, 72, 70, 72, {}, {}); }
};

ZQD_DESCRIBE(RewardSheet) {
    ZQD_HANDLERS(OnClickPack, OnClickOne, OnClickSeveral, OnClickList, OnClickLevel);
}

}  // namespace zqd::driver
