/*
 * Declares a panel that is filled first and shown last: Setup and SetupReward supply the content,
 * SetShow(true) starts the private opening routine, and IsPresenting tells whether that routine is
 * still running.
 */
#pragma once

#include "base/list.h"
#include "base/routine.h"
#include "base/shared_list.h"
#include "base/value.h"
#include "net/packets/fwd.h"
#include "screens/results/panel_widgets.h"
#include "screens/results/versus_end_panel.h"

namespace zqd {

class Card;
class PlayerText;
class UIBattleResultUserDeck;

// A won round of the second duel: the round, the player's deck with the hit points each card kept, and the rewards one
// by one, a new card with its own popup.
class UI_BattleResult_Duel2 : public VersusEndPanel {
    ZQD_COMPONENT(UI_BattleResult_Duel2, VersusEndPanel);

public:
    UI_BattleResult_Duel2()
        : VersusEndPanel({.mode_page = "PAGE_Duel2", .mode_click = std::nullopt, .lobby_click = std::nullopt}) {}

    void Init() override;
    void Uninit() override;
    void SetShow(bool show) override;

    void Setup(int round_idx, const List<Shared<Card>>& battle_card_list, const PlayerText& enemy_nick_name);
    void SetupReward(const SharedList<Shared<CS_RewardData>>& reward_data_list,
                     const Shared<CS_RewardApplyData>& reward_apply_data);

    void OnOkClicked() { BackToMode(); }
    void OnMainLobbyClicked() { BackToLobby(); }

    // Empty before SetupReward and after Uninit. For a single reward the one entry is
    // m_RewardTemplate itself.
    const List<Ref<UIPWDR_RewardResult>>& RewardItems() const { return mRewardList; }
    bool IsPresenting() const { return mPresenting; }

    Ref<UIWidget> m_Root;
    Ref<LocalizeText> m_TitleRound;
    Ref<UIBattleResultUserDeck> m_BattleDeck;
    // This and the next two may be null; rewards are shown only when all three are set.
    Ref<UIScrollView> m_RewardScroll;
    Ref<UIGrid> m_RewardGrid;
    Ref<UIPWDR_RewardResult> m_RewardTemplate;
    Ref<LocalizeText> m_Description;

protected:
    // Called from Setup, so a derived panel can word the description differently and keep the
    // rest.
    virtual void SetupDescription(const PlayerText& enemy_nick_name);

private:
    Routine PlayOpen();

    List<Ref<UIPWDR_RewardResult>> mRewardList;
    List<Shared<CS_RewardData>> mRewardDataList;
    // May be null, in which case card rewards appear without a popup.
    Shared<CS_RewardApplyData> mApplyData;
    bool mPresenting = false;
    // Set by the popup's callback and polled once a frame by PlayOpen.
    bool mCardPopupAnswered = false;
};

}  // namespace zqd
