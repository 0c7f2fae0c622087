/*
 * Fills a row of the arena reward table and the league tabs above its data. A row takes its own
 * reward entry and the one before it, because an entry stores only the last place it covers and
 * the first place follows from its predecessor. Rewards go either to the single display or to the
 * list of slots, never to both. A tab remembers its league and reports it to the popup when
 * touched.
 */
#include "screens/pvp/ui_popup_arena_reward_content.h"

#include <limits>

#include "base/enum.h"
#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/arena.h"
#include "net/packets/reward.h"
#include "screens/pvp/popup_arena_reward.h"
#include "screens/pvp/ui_rank_reward_item.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "ui/anim/sound_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIPopupArenaRewardContent::RewardObject) {
    ZQD_FIELDS(m_RewardText, m_RewardIcon);
}

ZQD_DESCRIBE(UIPopupArenaRewardContent) {
    ZQD_FIELDS(m_Cover, m_RankText, m_HighLight, m_RewardOneRoot, m_RewardOne, m_RewardXRoot, m_RewardXs);
    ZQD_OPTIONAL_FIELDS(m_RankTextWidth);
}

ZQD_DESCRIBE(UIPopupArenaRewardTierTab) {
    ZQD_FIELDS(m_TierIMGButton, m_SelectedIMG);
    ZQD_HANDLERS(OnClick);
}

namespace {

// An entry ending at this value has no last place, so its text names only where it starts.
constexpr int kNoEnd = std::numeric_limits<int32_t>::max();

}  // namespace

void UIPopupArenaRewardContent::Setup(int order_idx, const Shared<CS_ArenaRewardItemInfo>& itemInfo,
                                      const Shared<CS_ArenaRewardItemInfo>& prevInfo, bool highlight) {
    if (!itemInfo) return;
    const Ref<UILabel> label = m_RankText->Label();
    // The width is set on every Setup, as a row used before for a later place may still have the
    // other one.
    label->SetWidth(static_cast<int>(m_RankTextWidth.x));
    // The shared place styles use covers 0 to 3 for rows 1 to 4; from row 5 on the cover is 4 with
    // the weaker colour.
    if (order_idx <= 4) {
        UIRankRewardItem::StyleByPlace(m_Cover, label, order_idx);
    } else {
        m_Cover->SetActiveIndex(4);
        label->ApplyColorPreset(EnumName(UIColor::eCOLOR_PRE_SET::BeigeGraWeak));
        label->SetFontSize(30);
        label->SetWidth(static_cast<int>(m_RankTextWidth.y));
    }
    // After an entry ending at 10, one ending at 50 reads 11 to 50, and one without an end reads
    // from 11. The first row names its end value alone.
    if (!prevInfo) {
        m_RankText->SetText("POPUP_ArenaReward_Ranker", {itemInfo->rank_end_value});
    } else if (itemInfo->rank_end_value == kNoEnd) {
        m_RankText->SetText("POPUP_ArenaReward_RankerRangeEnd", {prevInfo->rank_end_value + 1});
    } else {
        m_RankText->SetText("POPUP_ArenaReward_RankerRange", {prevInfo->rank_end_value + 1, itemInfo->rank_end_value});
    }

    // Both displays are hidden first, so an entry without rewards shows neither, and a reused row
    // does not keep the other one.
    m_RewardOneRoot->SetAlpha(0);
    m_RewardXRoot->SetAlpha(0);
    const auto& rewards = itemInfo->reward_list;
    if (rewards.Count() > 1) {
        m_RewardXRoot->SetAlpha(1);
        // Slots beyond the rewards show nothing, not another row's.
        for (int k = 0; k < m_RewardXs.Count(); ++k) {
            RewardObject& slot = m_RewardXs[k];
            // A null reward blanks its slot too. The loop runs over the slots, so with 3 slots a
            // fourth reward is not drawn.
            const bool used = k < rewards.Count() && rewards[k];
            slot.m_RewardIcon->Object().SetActive(used);
            slot.m_RewardText->SetText(used ? ToText(rewards[k]->reward_count, "N0") : std::string());
            if (used) slot.m_RewardIcon->SetupRewardIcon(rewards[k]->reward_type, rewards[k]->reward_value);
        }
    } else if (rewards.Count() == 1 && rewards[0]) {
        m_RewardOneRoot->SetAlpha(1);
        m_RewardOne.m_RewardIcon->SetupRewardIcon(rewards[0]->reward_type, rewards[0]->reward_value);
        m_RewardOne.m_RewardText->SetText(
            GlobalData::GetLocalizeText("POPUP_ArenaReward_RewardText", GlobalData::GetRewardText(rewards[0], true)));
    }
    m_HighLight->SetAlpha(highlight ? 1.0f : 0.0f);
}

void UIPopupArenaRewardTierTab::Setup(eARENA_LEAGUE_TIER tier, bool is_active) {
    mAreanaLeagueTier = tier;
    // The sprite's name is built from the enumerator's name, so renaming a league's enumerator
    // also changes which sprite is asked for.
    m_TierIMGButton->SetSpriteName("btn_" + EnumName(tier));
    m_SelectedIMG->SetAlpha(is_active ? 1.0f : 0.0f);
}

void UIPopupArenaRewardTierTab::OnClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // The popup comes from Init; without it a touch only plays the sound.
    if (mPopupArenaReward) mPopupArenaReward->OnTierClicked(mAreanaLeagueTier, false);
}

}  // namespace zqd
