/*
 * Fills a row of a rank reward table, which covers either places or a percentage of the rankers,
 * and shows the first reward of its list. The rank type chooses frame, cover, label style and
 * text, while the range's start is taken from the row before. StyleByPlace is static because the
 * arena's reward rows use the same looks for their first four rows.
 */
#include "screens/pvp/ui_rank_reward_item.h"

#include "base/enum.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/mission.h"
#include "net/packets/reward.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_reward_list_item.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIRankRewardItem) {
    ZQD_FIELDS(m_Frame, m_Cover, m_RankText, m_Reward, m_RewardText, m_HighLight);
    ZQD_OPTIONAL_FIELDS(m_RankTextWidth);
}

namespace {

void Style(const Ref<UILabel>& label, UIColor::eCOLOR_PRE_SET preset, int font_size) {
    label->ApplyColorPreset(EnumName(preset));
    label->SetFontSize(font_size);
}

}  // namespace

// Each case sets cover, font size and colour together, so a reused row keeps nothing of its former
// place. Any number outside 1 to 3 takes the default look.
void UIRankRewardItem::StyleByPlace(const Ref<UISpriteMulti>& cover, const Ref<UILabel>& label, int order_idx) {
    using enum UIColor::eCOLOR_PRE_SET;
    switch (order_idx) {
        case 1:
            cover->SetActiveIndex(0);
            // First place has a larger font and two explicit gradient colours, so it does not go
            // through Style, which applies a named preset.
            label->SetFontSize(40);
            // The gradient tints a white label.
            UIColor::SetLabelTextGradientColor(label, Color::Rgb(0xD89242), Color::Rgb(0xEFC32A));
            break;
        case 2:
            cover->SetActiveIndex(1);
            Style(label, WhiteGra, 30);
            break;
        case 3:
            cover->SetActiveIndex(2);
            Style(label, GoldGraStrong, 30);
            break;
        default:
            cover->SetActiveIndex(3);
            Style(label, BeigeGraStrong, 30);
            break;
    }
}

void UIRankRewardItem::Init(int order_idx, const Shared<CS_RankRewardItemData>& item_data,
                            const Shared<CS_RankRewardItemData>& prev_item_data, bool highlight) {
    // Without data the row is left as it was, highlight included.
    if (!item_data) return;
    // A tier without rewards shows an empty slot, not the reward of the row that this one was before.
    const Shared<CS_RewardData> first =
        item_data->reward_data_list.IsEmpty() ? nullptr : item_data->reward_data_list[0];
    m_Reward->Init(first);
    m_Reward->SetIsIconOnly(true);
    if (first) {
        m_Reward->Setup(first);
    } else {
        m_Reward->SetupEmpty();
    }
    const Ref<UILabel> label = m_RankText->Label();
    using enum UIColor::eCOLOR_PRE_SET;
    if (item_data->rank_type == eRankRewardRankType::Percentage) {
        m_Frame->SetActiveIndex(1);
        label->SetWidth(static_cast<int>(m_RankTextWidth.y));
        Style(label, BeigeGraWeak, 30);
        m_Cover->SetActiveIndex(4);
        // A place row's value is a place, not a share, so it cannot be the start of a percentage
        // range. After a place row, or with no row before, the range starts at 0; after a share of
        // 10, a share of 30 reads 10 to 30.
        const bool after_places = !prev_item_data || prev_item_data->rank_type == eRankRewardRankType::Ranker;
        m_RankText->SetText("POPUP_RankReward_Precentage",
                            {after_places ? 0 : prev_item_data->rank_value, item_data->rank_value});
    } else if (item_data->rank_type == eRankRewardRankType::Ranker) {
        m_Frame->SetActiveIndex(0);
        StyleByPlace(m_Cover, label, order_idx);
        label->SetWidth(static_cast<int>(m_RankTextWidth.x));
        // If the row before ends at 3, a row ending at 4 covers one place and reads 4. If it ends
        // at 4, a row ending at 10 reads 5 to 10. With no row before, the value stands alone.
        if (prev_item_data && prev_item_data->rank_value != item_data->rank_value - 1) {
            m_RankText->SetText("POPUP_RankReward_RankerRange",
                                {prev_item_data->rank_value + 1, item_data->rank_value});
        } else {
            m_RankText->SetText("POPUP_RankReward_Ranker", {item_data->rank_value});
        }
    }
    m_HighLight->SetAlpha(highlight ? 1.0f : 0.0f);
    // An empty text clears the count that a reused row may still show.
    m_RewardText->SetText(first ? GlobalData::GetRewardCountText(first) : std::string());
}

void UIRankRewardItem::UnInit() {
    m_Reward->UnInit();
}

}  // namespace zqd
