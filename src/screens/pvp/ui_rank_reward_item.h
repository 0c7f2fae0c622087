#pragma once

#include "base/shared.h"
#include "base/vector.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"

namespace zqd {

class LocalizeText;
class UILabel;
class UIRewardListItem;
class UISprite;
class UISpriteMulti;

// A row of a rank reward table: the places or the share of rankers that it covers, and its first reward.
class UIRankRewardItem : public Component {
    ZQD_COMPONENT(UIRankRewardItem, Component);

public:
    // Rows count from 1; the first has no row before it.
    void Init(int order_idx, const Shared<CS_RankRewardItemData>& item_data,
              const Shared<CS_RankRewardItemData>& prev_item_data, bool highlight);
    void UnInit();
    // The cover and the label of the rows by place: the first three each their own, every later one alike.
    static void StyleByPlace(const Ref<UISpriteMulti>& cover, const Ref<UILabel>& label, int order_idx);

    Ref<UISpriteMulti> m_Frame;
    Ref<UISpriteMulti> m_Cover;
    Ref<LocalizeText> m_RankText;
    // The label's width in rows by place, and in rows by share.
    Vector2 m_RankTextWidth{240, 240};
    Ref<UIRewardListItem> m_Reward;
    Ref<LocalizeText> m_RewardText;
    Ref<UISprite> m_HighLight;
};

}  // namespace zqd
