#pragma once

#include <cstdint>

#include "base/date_time.h"
#include "ui/framework/pooled_ui.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/guild.h"

namespace zqd {

class DP2ListItemBase;
class LocalizeText;
class POPUP_GuildSupporterInvite;
class UIDraggablePanel2;
class UILabel;
class UISprite;
class UI_CardSmall;

// One card offered for hire: its owner, the card with its level and type, and its price in gold, red while the
// player's gold cannot pay it on top of what is already promised.
class UIGuildSupporterInviteListItem : public Component {
    ZQD_COMPONENT(UIGuildSupporterInviteListItem, Component);

public:
    void Init(const Ref<POPUP_GuildSupporterInvite>& popup);
    void UnInit();
    void SetupGuildSupport(const Shared<CS_GuildSupportCardData>& card);
    void SetupMercenary(eBattleMode battle_mode, const Shared<CS_SupportMercenaryCardData>& card);
    void OnEmployClicked();

    Ref<SceneObject> m_CardParent;
    Ref<UILabel> m_NicknameText;
    Ref<UILabel> m_CardText;
    Ref<UILabel> m_TypeText;
    Ref<UILabel> m_Gold;

private:
    void SetupCard(int card_idn, int level, int enchant, const std::string& nickname);
    void ShowPrice(int shown, int charged);

    PooledUI<UI_CardSmall> mCard;
    Shared<CS_GuildSupportCardData> mGuildSupporterData;
    Shared<CS_SupportMercenaryCardData> mMercenaryData;
    eBattleMode mBattleMode = eBattleMode::Raid;
    Ref<POPUP_GuildSupporterInvite> mParentPopup;
};

// Lets the player pick one support card for a battle, either a card that a guild member lent or a paid mercenary, and
// hands the pick to its opener, which hires it. The mercenaries can be fetched anew, though not too often.
class POPUP_GuildSupporterInvite : public PopupOf<PopupGuildSupporterInviteProperty> {
    ZQD_COMPONENT(POPUP_GuildSupporterInvite, PopupBase);

public:
    using RefreshCallback = Delegate<void(Ref<POPUP_GuildSupporterInvite>)>;

    // A pick closes the popup with kYes and (the lender's account index, card_idn).
    static void OpenPopupGuildRaidSupport(SharedList<Shared<CS_GuildSupportCardData>> list, int already_total_price,
                                          delegatePopupCallback callback);
    // A pick closes the popup with kYes and (the mercenary's index, card_idn).
    static void OpenPopupBattleSupportMercenary(eBattleMode battle_mode,
                                                SharedList<Shared<CS_SupportMercenaryCardData>> list,
                                                int already_total_price, delegatePopupCallback callback,
                                                RefreshCallback refresh_callback);
    // What a mercenary costs in a raid, after the raid's discounts.
    static int RaidMercenaryPrice(int price_gold);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void UnInit() override;
    void Begin() override;

    // Without a list, the one shown stays; either way the list goes back to its start.
    void RefreshMercenaryList(const SharedList<Shared<CS_SupportMercenaryCardData>>& list);
    void OnInviteSuppoter(int64_t index, int card_idn);
    void OnPurchasePopupClose();
    void OnMercenaryRefreshClicked();

    int AlreadySupporterTotalPrice() const { return mProp->m_AlreadySupporterTotalPrice; }

    Ref<LocalizeText> m_Title;
    Ref<LocalizeText> m_Description;
    Ref<UIDraggablePanel2> m_scrollview;
    Ref<UISprite> m_MercenaryRefreshBtn;

private:
    using Items = List<Shared<DP2ListItemBase>>;
    int RowCount() const;
    void OnRowsChanged(const Items& items);

    DateTime mLastSupportRefreshTime = DateTime::MinValue();
};

}  // namespace zqd
