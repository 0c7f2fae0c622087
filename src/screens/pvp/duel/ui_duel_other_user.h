#pragma once

#include "base/delegate.h"
#include "base/ref.h"
#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

class PAGE_Duel;
class UIBase;
class UILabel;
class UISprite;
class UIWidget;
class UI_CardSmall;

// One opponent of the duel page: the first card, name, ranking and summed power of another player's stored deck, with
// the start button. The first-ranked player's one opponent hides behind a placeholder.
class UIDuel_OtherUser : public Component {
    ZQD_COMPONENT(UIDuel_OtherUser, Component);

public:
    void Init(Delegate<void(const Shared<CS_DuelUser>&)> start, const Ref<PAGE_Duel>& page);
    void UnInit();
    void Setup(const Shared<CS_DuelUser>& user, bool is_random);
    void UnSet();
    void OnFaceClicked(int card_idn);
    void OnDuelStartClick();

    const Shared<CS_DuelUser>& DuelUser() const { return mDuelUser; }

    Ref<UIWidget> m_Root;
    Ref<SceneObject> m_CardSmallParent;
    Ref<SceneObject> m_TooltipShowCardsParent;
    Ref<UILabel> m_UserNameText;
    Ref<UILabel> m_UserFightingPowerText;
    Ref<UILabel> m_UserRankText;
    Ref<UISprite> m_RandomCard;

private:
    void OnCardClicked(Ref<UIBase> card);

    Delegate<void(const Shared<CS_DuelUser>&)> mDuelStartCallback;
    PooledUI<UI_CardSmall> mCardSmall;
    Shared<CS_DuelUser> mDuelUser;
    Ref<PAGE_Duel> mPageDuel;
    bool mIsRandomUser = false;
};

}  // namespace zqd
