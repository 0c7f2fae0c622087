#pragma once

#include "engine/scene/component.h"
#include "net/packets/fwd.h"
#include "player/player_duel2_data.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

class DP2ListItemBase;
class LocalizeText;
class PAGE_Duel2;
class UICostButton;
class UIDisable;
class UIDraggablePanel2;
class UILabel;
class UIPanel;
class UIProgressBar;
class UIRewardListItem;
class UISprite;
class UISpriteMulti;
class UIWidget;
class UI_CardSmall;
class UI_GuildEmblem;
class UIPageDuel2PopupBattle;

// A card with the hit points that it has left: an enemy's or one of the player's entry.
class UIPageDuel2PopupBattleCard : public Component {
    ZQD_COMPONENT(UIPageDuel2PopupBattleCard, Component);

public:
    void Init();
    void UnInit();
    void SetupEnemy(const Shared<CS_Duel2CardShortData>& card);
    void SetupEntered(const Shared<CS_Duel2EnterCardData>& card);
    void SetupEmpty();
    void SetupRuntimeCard(const Shared<CS_Duel2RuntimeCardData>& data);

    // The share of its hit points that a card has left, and whether it is out of the fight.
    static float HitPointShare(const CS_Duel2RuntimeCardData* data, bool& greyed);

    Ref<SceneObject> m_ParentCard;
    Ref<UIDisable> m_DisableCard;
    Ref<UIProgressBar> m_HPGuageRed;
    Ref<UIWidget> m_HPGuageBackground;
    Ref<UILabel> m_HPText;

private:
    PooledUI<UI_CardSmall> mCardSmall;
};

// One deck group of the entry, to be chosen for the battle unless all its cards are down.
class UIPageDuel2PopupBattleDeckContent : public Component {
    ZQD_COMPONENT(UIPageDuel2PopupBattleDeckContent, Component);

public:
    void Init(const Ref<UIPageDuel2PopupBattle>& popup);
    void UnInit();
    void Setup(int deck_group, bool chosen, const List<Shared<CS_Duel2EnterCardData>>& cards);
    void SetupHighLight(bool chosen);
    void OnSelectDeckClicked();

    int DeckGroupIdx() const { return mDeckGroupIdx; }

    Ref<UIWidget> m_HighLight;
    Ref<UISprite> m_DeckIndexIcon;
    Ref<SceneObject> m_GridCards;
    Ref<UIDisable> m_DisableButton;
    // The tutorial points at the first row's, whose deck group can fight.
    Ref<UISpriteMulti> m_ButtonSelected;
    Ref<UISpriteMulti> m_ButtonSelectedIcon;
    Ref<LocalizeText> m_ButtonText;

private:
    List<Ref<UIPageDuel2PopupBattleCard>> mPopupBattleCards;
    Ref<UIPageDuel2PopupBattle> mPopupBattle;
    int mDeckGroupIdx = 0;
};

// The panel over the rounds for one round: its enemy's cards with their hit points and its reward, the player's deck
// groups to fight with, the battle's start and the change of the enemy for a price.
class UIPageDuel2PopupBattle : public Component {
    ZQD_COMPONENT(UIPageDuel2PopupBattle, Component);

public:
    using RoundContainer = PlayerDuel2Data::RoundContainer;

    void Init(const Ref<PAGE_Duel2>& page);
    void UnInit();
    void Open(const Shared<RoundContainer>& round);
    void End();
    void Refresh();
    bool IsShow() const;

    void OnSelectDeck(int deck_group);
    void SetupHighLightOnDeck(int list_index, bool on);
    void OnCloseClicked();
    void OnStartBattleClick();
    void OnChangeEnemeyClick();
    void G2C_Duel2BattleStartAckHandler(const G2C_Duel2BattleStartAck& packet);
    void G2C_Duel2ChangeEnemyAckHandler(const G2C_Duel2ChangeEnemyAck& packet);

    int CurrentSelectDeckGroupIndex() const { return mCurrentSelectDeckGroupIndex; }
    const Shared<RoundContainer>& Round() const { return mRoundContainer; }

    Ref<UIPanel> m_Panel;
    Ref<LocalizeText> m_Title;
    Ref<UIWidget> m_Elite;
    Ref<UILabel> m_NickName;
    Ref<SceneObject> m_ParentEmblem;
    Ref<UIWidget> m_GuildTable;
    Ref<UILabel> m_GuildName;
    Ref<SceneObject> m_GridCards;
    Ref<UIRewardListItem> m_Reward;
    Ref<UIDisable> m_ChangeEnemyDisable;
    Ref<UICostButton> m_ChangeEnemyCostButton;
    Ref<UIDraggablePanel2> m_ScrollDeck;

private:
    using Rows = List<Shared<DP2ListItemBase>>;

    // What `Init` sets up in the panel's content, which comes when the panel first opens.
    void SetUpContent();
    void OnRowsChanged(const Rows& items);
    Shared<CS_RewardData> ChangeEnemyPrice() const;
    void OnChangeEnemyConfirm(int button);
    void OnChangeEnemyEnough(int button);

    List<Ref<UIPageDuel2PopupBattleCard>> mEnemyCards;
    PooledUI<UI_GuildEmblem> mGuildEmblem;
    int mCurrentSelectDeckGroupIndex = 1;
    Ref<PAGE_Duel2> mPageDuel2;
    Shared<RoundContainer> mRoundContainer;
    Shared<CS_RewardData> mChangePrice;
};

}  // namespace zqd
