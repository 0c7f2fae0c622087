/*
 * Fills and runs the panel on which the player picks a deck group against one round's enemy,
 * starts the battle or pays for another enemy. Open takes the round, fills the enemy slots, the
 * reward and the price, chooses a deck group and has the list draw its rows through OnRowsChanged.
 * A click on a row comes back through OnSelectDeck, and the group kept there goes into the start
 * request. The reply to a start loads the battle page; the reply to a change opens the panel again
 * with the round's new data.
 */
#include "screens/pvp/duel2/ui_page_duel2_popup_battle.h"

#include <algorithm>

#include "base/format.h"
#include "base/guards.h"
#include "client/network.h"
#include "client/network_handler.h"
#include "engine/scene/describe.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/common.h"
#include "net/packets/duel.h"
#include "net/packets/reward.h"
#include "player/battle_data.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "screens/pvp/duel2/page_duel2.h"
#include "screens/pvp/duel2/ui_page_duel2_step_round.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/framework/prefab_manager.h"
#include "ui/services/tutorial.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_card_small.h"
#include "ui/widgets/ui_cost_button.h"
#include "ui/widgets/ui_disable.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_guild_emblem.h"
#include "ui/widgets/ui_reward_list_item.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIPageDuel2PopupBattleCard) {
    ZQD_FIELDS(m_ParentCard, m_DisableCard, m_HPGuageRed, m_HPGuageBackground, m_HPText);
}

ZQD_DESCRIBE(UIPageDuel2PopupBattleDeckContent) {
    ZQD_FIELDS(m_HighLight, m_DeckIndexIcon, m_GridCards, m_DisableButton, m_ButtonSelected, m_ButtonSelectedIcon,
               m_ButtonText);
    ZQD_HANDLERS(OnSelectDeckClicked);
}

ZQD_DESCRIBE(UIPageDuel2PopupBattle) {
    ZQD_FIELDS(m_Panel, m_Title, m_Elite, m_NickName, m_ParentEmblem, m_GuildTable, m_GuildName, m_GridCards, m_Reward,
               m_ChangeEnemyDisable, m_ChangeEnemyCostButton, m_ScrollDeck);
    ZQD_HANDLERS(OnCloseClicked, OnStartBattleClick, OnChangeEnemeyClick);
}

namespace {

void Sound(eSoundPreload sound) {
    SoundManager::Instance().PlayOneShot(sound);
}

PlayerDuel2Data& Duel2() {
    return PlayerDuel2Data::Instance();
}

// A card without runtime data counts as alive. The price check and the fallback choice of a deck
// group both build on this.
bool IsAlive(const Shared<CS_Duel2RuntimeCardData>& data) {
    return !data || data->IsAlive();
}

// Looks at the direct children only and skips those without the component. The order of the
// children is the order of the slots: index 0 is position 1.
template <class Card>
List<Ref<Card>> CardSlotsBelow(const Ref<SceneObject>& grid) {
    List<Ref<Card>> slots;
    for (const Ref<SceneObject>& child : grid->Children()) {
        if (const auto slot = child->GetComponent<Card>()) slots.Add(slot);
    }
    return slots;
}

// Builds a new list at each call. A group without cards gives an empty list, and its row then
// shows empty slots.
List<Shared<CS_Duel2EnterCardData>> EntriesOfGroup(int deck_group) {
    List<Shared<CS_Duel2EnterCardData>> cards;
    for (const auto& card : Duel2().EnterData()->enter_card_list) {
        if (card->deck_group_idx == deck_group) cards.Add(card);
    }
    return cards;
}

}  // namespace

// A card slot

void UIPageDuel2PopupBattleCard::Init() {
    mCardSmall = PrefabManager::Instance().TakeUI<UI_CardSmall>(m_ParentCard);
    // The card picture may be missing, so the setups test for it as well and still show the hit
    // points without it.
    if (mCardSmall) {
        mCardSmall->AddWidgetsDepth(30, -1);
        if (const auto loader = mCardSmall->CardImageLoader()) loader->m_SmoothedApply = false;
    }
    m_HPGuageBackground->SetAlpha(0);
}

void UIPageDuel2PopupBattleCard::UnInit() {
    mCardSmall.Reset();
}

void UIPageDuel2PopupBattleCard::SetupEnemy(const Shared<CS_Duel2CardShortData>& card) {
    if (mCardSmall) {
        // The slot may have been empty before, and SetupEmpty hides the picture through its alpha.
        mCardSmall->SetAlpha(1);
        mCardSmall->Setup(Shared<CS_CardBaseShortData>(card), false);
    }
    SetupRuntimeCard(card->runtime_card_data);
}

void UIPageDuel2PopupBattleCard::SetupEntered(const Shared<CS_Duel2EnterCardData>& card) {
    if (mCardSmall) {
        mCardSmall->SetAlpha(1);
        mCardSmall->Setup(card->card_idn, card->card_level, card->card_enchant, false);
    }
    SetupRuntimeCard(card->runtime_card_data);
}

// Slots are filled again for other rounds and rows, so everything an earlier card left is taken
// back here, the greying included.
void UIPageDuel2PopupBattleCard::SetupEmpty() {
    if (mCardSmall) mCardSmall->SetAlpha(0);
    m_HPGuageBackground->SetAlpha(0);
    m_HPText->SetText("");
    m_DisableCard->SetDisable(false);
}

// Unset hit points mean a full gauge, and that test comes first so that the marker is not taken
// for a real value. Zero, or a value below 1 that is under the maximum, gives 0 and greys the
// card. For example, 250 of 1000 gives 0.25, 0 of 1000 gives 0 and greyed, and 1200 of 1000 gives
// 1.
float UIPageDuel2PopupBattleCard::HitPointShare(const CS_Duel2RuntimeCardData* data, bool& greyed) {
    greyed = false;
    const int hp = data ? data->runtime_card_hp : CS_Duel2RuntimeCardData::kNotSet;
    const int max = data ? data->runtime_card_max_hp : CS_Duel2RuntimeCardData::kNotSet;
    if (hp == CS_Duel2RuntimeCardData::kNotSet) return 1;
    if (hp == 0 || (hp < max && hp < 1)) {
        greyed = true;
        return 0;
    }
    if (hp >= max) return 1;
    // Reached only with hit points of at least 1 and below the maximum, so the divisor is at least
    // 2 and the result lies between 0 and 1.
    return static_cast<float>(static_cast<double>(hp) / static_cast<double>(max));
}

void UIPageDuel2PopupBattleCard::SetupRuntimeCard(const Shared<CS_Duel2RuntimeCardData>& data) {
    // Shows the gauge again, which Init and SetupEmpty hide.
    m_HPGuageBackground->SetAlpha(1);
    bool greyed = false;
    const float share = HitPointShare(data.Get(), greyed);
    m_HPGuageRed->SetValue(share);
    m_HPText->SetText(ToText(share, "P0"));
    m_DisableCard->SetDisable(greyed);
}

// A deck row

void UIPageDuel2PopupBattleDeckContent::Init(const Ref<UIPageDuel2PopupBattle>& popup) {
    mPopupBattle = popup;
    mPopupBattleCards = CardSlotsBelow<UIPageDuel2PopupBattleCard>(m_GridCards);
    const int allowed = Duel2().MaxCardCount();
    // Slots over the limit are switched off but still initialised, so Setup and UnInit can treat
    // the whole list alike. With five slots and a limit of three, indices 0 to 2 stay on.
    for (int i = 0; i < mPopupBattleCards.Count(); ++i) {
        mPopupBattleCards[i]->Object().SetActive(i < allowed);
        mPopupBattleCards[i]->Init();
    }
}

void UIPageDuel2PopupBattleDeckContent::UnInit() {
    for (const auto& card : mPopupBattleCards) card->UnInit();
    mPopupBattleCards.Clear();
}

void UIPageDuel2PopupBattleDeckContent::Setup(int deck_group, bool chosen,
                                              const List<Shared<CS_Duel2EnterCardData>>& cards) {
    mDeckGroupIdx = deck_group;
    m_DeckIndexIcon->SetSpriteName(PAGE_Duel2::GetDeckIndexSpriteName(deck_group));
    for (int i = 0; i < mPopupBattleCards.Count(); ++i) {
        // Cards are matched by their position, which counts from 1, and not by their order in the
        // list. A card with deck_idx 3 goes to index 2, and a position without a card becomes an
        // empty slot.
        const auto card = cards.Find([&](const auto& each) { return each->deck_idx == i + 1; });
        if (card) {
            mPopupBattleCards[i]->SetupEntered(card);
        } else {
            mPopupBattleCards[i]->SetupEmpty();
        }
    }
    SetupHighLight(chosen);
    m_DisableButton->SetDisable(!Duel2().IsEnableBattle(deck_group));
}

// Kept apart from Setup so that the panel can move the highlight between two rows without filling
// their cards again.
void UIPageDuel2PopupBattleDeckContent::SetupHighLight(bool chosen) {
    m_HighLight->SetAlpha(chosen ? 1.0f : 0.0f);
    m_ButtonSelected->SetActiveIndex(chosen ? 1 : 0);
    m_ButtonSelectedIcon->SetActiveIndex(chosen ? 1 : 0);
    m_ButtonText->SetText(chosen ? "PAGE_Duel2_SelectedDeckBtn" : "PAGE_Duel2_SelectDeckBtn");
}

void UIPageDuel2PopupBattleDeckContent::OnSelectDeckClicked() {
    Sound(eSoundPreload::UI_Button_A);
    // The row reports its group and leaves its own look alone; the panel decides whether the
    // choice counts and then changes both rows concerned.
    if (mPopupBattle) mPopupBattle->OnSelectDeck(mDeckGroupIdx);
}

// The panel

void UIPageDuel2PopupBattle::Init(const Ref<PAGE_Duel2>& page) {
    mPageDuel2 = page;
    // A starting value; Open replaces it with the remembered or a fallback group before the rows
    // are drawn.
    mCurrentSelectDeckGroupIndex = 1;
    // The panel starts switched off and empty, so that the rounds open without building or laying it out.
    if (Object().IsBuilt()) SetUpContent();
}

void UIPageDuel2PopupBattle::SetUpContent() {
    mEnemyCards = CardSlotsBelow<UIPageDuel2PopupBattleCard>(m_GridCards);
    for (const auto& card : mEnemyCards) card->Init();
    m_Reward->Init(nullptr);
    InitRowList<UIPageDuel2PopupBattleDeckContent>(*m_ScrollDeck, this,
                                                   Bind(this, &UIPageDuel2PopupBattle::OnRowsChanged));
    mGuildEmblem = PrefabManager::Instance().TakeUI<UI_GuildEmblem>(m_ParentEmblem);
    if (mGuildEmblem) mGuildEmblem->AddWidgetsDepth(20, -1);
    // The button has no price until Open has worked one out for a round.
    m_ChangeEnemyCostButton->Setup(Shared<CS_RewardData>());
    m_Panel->SetAlpha(0);
}

void UIPageDuel2PopupBattle::UnInit() {
    // Without its content the panel has taken no cards, emblem or rows, so there is nothing to
    // give back.
    if (!Object().IsBuilt()) return;
    mGuildEmblem.Reset();
    for (const auto& card : mEnemyCards) card->UnInit();
    mEnemyCards.Clear();
    m_Reward->UnInit();
    m_ScrollDeck->ItemDestroy();
}

// The alpha is the shown state itself; no separate flag is kept. The test of m_Panel gives false
// while the panel is not there, so the page can ask at any time.
bool UIPageDuel2PopupBattle::IsShow() const {
    return m_Panel && m_Panel->Alpha() > 0;
}

// The price of the next change, when a rule covers the round and both sides still have a card standing.
Shared<CS_RewardData> UIPageDuel2PopupBattle::ChangeEnemyPrice() const {
    if (!mRoundContainer) return nullptr;
    const CS_Duel2RoundData& round = *mRoundContainer->round_data;
    const auto rule = Duel2().GetRoundChangeEnemyData(round.round_idx);
    if (!rule || rule->change_enemy_require_items.IsEmpty()) return nullptr;
    // One standing card anywhere in the entry is enough, whichever deck group it belongs to.
    const bool mine_alive =
        Duel2().EnterData()->enter_card_list.Exists([](const auto& card) { return IsAlive(card->runtime_card_data); });
    // A missing enemy list is read as an empty one. No card is found standing in it, so there is
    // no price.
    const bool enemy_alive = OrEmpty(mRoundContainer->enemy_card_list).Exists([](const auto& card) {
        return IsAlive(card->runtime_card_data);
    });
    if (!mine_alive || !enemy_alive) return nullptr;
    // Prices are looked up by the number of the change: after two changes this asks for the price
    // of the third.
    return PlayerData::Instance().FindRequireItem(ShareList(rule->change_enemy_require_items),
                                                  round.change_enemy_count + 1);
}

void UIPageDuel2PopupBattle::Open(const Shared<RoundContainer>& round) {
    if (!round) return;
    if (!Object().IsBuilt()) {
        // Switched on, the panel takes its content, laid out at once for its list; from then on only the alpha shows
        // and hides it.
        Object().SetActive(true);
        LayoutBox::Flush();
        SetUpContent();
    }
    // Must be set before ChangeEnemyPrice is called below, since that reads the round from the
    // member.
    mRoundContainer = round;
    const CS_Duel2RoundData& data = *round->round_data;
    m_Title->SetText("PAGE_Duel2_Round", {data.round_idx});
    m_Elite->SetAlpha(data.round_type == eDUEL2_ROUND_TYPE::Elite ? 1.0f : 0.0f);

    // An enemy without a nickname goes by the name of the card that represents it.
    const std::string name = data.enemy_nickname.empty() ? PlayerCardData::GetName(data.represent_card_idn)
                                                         : PlayerText(data.enemy_nickname).ToString();
    m_NickName->SetText(GlobalData::GetLocalizeText("PAGE_Duel2_RoundEnemyName", data.enemy_level, name));

    if (data.guild_name.empty()) {
        m_ParentEmblem->SetActive(false);
        if (mGuildEmblem) mGuildEmblem->SetAlpha(0);
        m_GuildName->SetText("-");
    } else {
        m_ParentEmblem->SetActive(true);
        if (mGuildEmblem) {
            mGuildEmblem->SetAlpha(1);
            mGuildEmblem->Setup(data.guild_emblem);
        }
        m_GuildName->SetText(PlayerText(data.guild_name));
    }

    for (int i = 0; i < mEnemyCards.Count(); ++i) {
        if (const auto card = round->GetCard(i + 1)) {
            mEnemyCards[i]->SetupEnemy(card);
        } else {
            mEnemyCards[i]->SetupEmpty();
        }
    }
    m_Reward->Setup(data.reward_data);

    // No price means that no change is possible now: the same null disables the button and empties
    // its cost.
    mChangePrice = ChangeEnemyPrice();
    m_ChangeEnemyDisable->SetDisable(!mChangePrice);
    m_ChangeEnemyCostButton->Setup(mChangePrice);

    // The group of the last battle comes first. If it cannot fight, the group of a card still
    // standing in the entry is taken, and if there is none the index stays 0, which
    // OnStartBattleClick reports as all decks down. With group 2 remembered but beaten and a card
    // of group 3 found standing, group 3 is chosen.
    mCurrentSelectDeckGroupIndex = PAGE_Duel2::Duel2Memory().BattleLastSelectedDeckGroupIndex;
    if (!Duel2().IsEnableBattle(mCurrentSelectDeckGroupIndex)) {
        mCurrentSelectDeckGroupIndex = 0;
        const auto alive = Duel2().EnterData()->enter_card_list.Find(
            [](const auto& card) { return IsAlive(card->runtime_card_data); });
        if (alive) mCurrentSelectDeckGroupIndex = alive->deck_group_idx;
    }
    // Comes after the choice of the group, because the rows compare their own group with it to set
    // the highlight.
    m_ScrollDeck->Refresh(Duel2().MaxDeckCount());
    m_Panel->SetAlpha(1);
    Tutorial::Current().CustomEvent("EnterPopupBattle");
}

void UIPageDuel2PopupBattle::End() {
    // With the round gone, a price confirmation that arrives after closing stops in
    // OnChangeEnemyEnough and sends nothing.
    mRoundContainer = nullptr;
    m_ScrollDeck->Refresh(0);
    m_Panel->SetAlpha(0);
}

void UIPageDuel2PopupBattle::Refresh() {
    // Redraws the deck rows only. The enemy's cards, the reward and the price change through Open.
    m_ScrollDeck->Refresh();
}

void UIPageDuel2PopupBattle::OnCloseClicked() {
    Sound(eSoundPreload::UI_Button_C);
    End();
}

// The deck rows

void UIPageDuel2PopupBattle::OnRowsChanged(const Rows& items) {
    for (const auto& item : items) {
        if (!item->NeedRefresh) continue;
        const auto row = item->ItemComponent<UIPageDuel2PopupBattleDeckContent>();
        if (!row) continue;
        // Cleared only once the row's component has been found; an item without one keeps its mark
        // and is tried again at the next call.
        item->NeedRefresh = false;
        // List items count from 0 and deck groups from 1, so item 0 shows group 1.
        const int group = item->Index() + 1;
        row->Setup(group, group == mCurrentSelectDeckGroupIndex, EntriesOfGroup(group));
    }
}

void UIPageDuel2PopupBattle::OnSelectDeck(int deck_group) {
    if (deck_group == mCurrentSelectDeckGroupIndex || !Duel2().IsEnableBattle(deck_group)) return;
    // The old row must lose its highlight before the member is overwritten, as the member is what
    // tells which row that is.
    SetupHighLightOnDeck(mCurrentSelectDeckGroupIndex - 1, false);
    SetupHighLightOnDeck(deck_group - 1, true);
    mCurrentSelectDeckGroupIndex = deck_group;
}

// Rows drawn later take the highlight from their setup.
void UIPageDuel2PopupBattle::SetupHighLightOnDeck(int list_index, bool on) {
    const auto item = m_ScrollDeck->GetItem(list_index);
    if (!item) return;
    if (const auto row = item->ItemComponent<UIPageDuel2PopupBattleDeckContent>()) row->SetupHighLight(on);
}

// The battle

void UIPageDuel2PopupBattle::OnStartBattleClick() {
    Sound(eSoundPreload::UI_StartGame);
    // The same for a round's battle, which the battle page begins at the reply.
    if (NetworkHandler::Instance().IsAwaited_G2C<G2C_Duel2BattleStartAck>()) return;
    if (mCurrentSelectDeckGroupIndex == 0) {
        AlarmManager::Instance().Show("PAGE_Duel2_Error_AllDeckIsDie");
        return;
    }
    // The choice dates from the opening of the panel or from a click on a row, so it is tested
    // once more before it is sent.
    if (!mRoundContainer || !Duel2().IsEnableBattle(mCurrentSelectDeckGroupIndex)) return;
    C2G_Duel2BattleStart request;
    request.round_idx = mRoundContainer->round_data->round_idx;
    request.deck_group_idx = Narrow<uint8_t>(mCurrentSelectDeckGroupIndex);
    Network::Instance().Ask(request, Bind(this, &UIPageDuel2PopupBattle::G2C_Duel2BattleStartAckHandler));
}

// The player state has already put the start's enemy cards into the round.
void UIPageDuel2PopupBattle::G2C_Duel2BattleStartAckHandler(const G2C_Duel2BattleStartAck& packet) {
    const auto& start = packet.battle_start_data;
    // Without start data, or when the battle cannot be set up from it, the panel stays open and
    // the remembered group is unchanged.
    if (!start || !BattleData::Instance().SetupBattleDuel2(start, false)) return;
    // Taken from the reply and not from the current choice, and only after the setup has
    // succeeded. The next Open preselects this group.
    PAGE_Duel2::Duel2Memory().BattleLastSelectedDeckGroupIndex = start->deck_group_idx;
    BattleData::Instance().LAST_PAGE_ENTER_BATTLE = "PAGE_Duel2";
    GameMain::Instance().LoadPage("PAGE_Battle");
}

// The change of the enemy

void UIPageDuel2PopupBattle::OnChangeEnemeyClick() {
    Sound(eSoundPreload::UI_Button_A);
    if (!mRoundContainer) return;
    const CS_Duel2RoundData& round = *mRoundContainer->round_data;
    const auto rule = Duel2().GetRoundChangeEnemyData(round.round_idx);
    if (!rule) return;
    // Looked up again at the click and kept in the member, because both confirmations that follow
    // read it from there.
    mChangePrice = PlayerData::Instance().FindRequireItem(ShareList(rule->change_enemy_require_items),
                                                          round.change_enemy_count + 1);
    if (!mChangePrice) return;

    std::string text;
    const List<Shared<CS_Duel2CardShortData>> enemies = OrEmpty(mRoundContainer->enemy_card_list);
    // One enemy card whose hit points are still unset is enough to leave out the extra warning,
    // and so is an empty list.
    const bool fought = !enemies.IsEmpty() && !enemies.Exists([](const auto& card) {
        return card->runtime_card_data && card->runtime_card_data->runtime_card_hp == CS_Duel2RuntimeCardData::kNotSet;
    });
    if (fought) text += GlobalData::GetLocalizeText("PAGE_Duel2_ChangeEnemyAlreadyBattlePop") + "\n";
    text += GlobalData::GetLocalizeText("PAGE_Duel2_ChangeEnemyDescPop");
    // The highest limit among the price entries counts as the limit of changes, and 0 leaves the
    // line out. With limits of 3 and 10 and four changes made, the text says 6 left.
    int most = 0;
    for (const auto& item : rule->change_enemy_require_items) most = std::max<int>(most, item->max_play_count);
    if (most != 0) {
        text += "\n" + GlobalData::GetLocalizeText("PAGE_Duel2_ChangeEnemyLeftPop", most - round.change_enemy_count);
    }
    POPUP_Message::OpenNoYesPopup(text, POPUP_Message::Rewards(mChangePrice),
                                  Bind(this, &UIPageDuel2PopupBattle::OnChangeEnemyConfirm));
}

void UIPageDuel2PopupBattle::OnChangeEnemyConfirm(int button) {
    if (button != kYes || !mChangePrice) return;
    // The second of two steps: the player's means are checked after the yes, and the request is
    // sent from the callback.
    PlayerData::Instance().CheckEnoughReward(mChangePrice, Bind(this, &UIPageDuel2PopupBattle::OnChangeEnemyEnough),
                                             ePointMixDisableContents::DuelReset, false);
}

void UIPageDuel2PopupBattle::OnChangeEnemyEnough(int button) {
    if (button != kYes || !mRoundContainer || !mChangePrice) return;
    C2G_Duel2ChangeEnemy request;
    request.round_idx = mRoundContainer->round_data->round_idx;
    // The request names the round and the type of item to pay with; no amount goes with it.
    request.selected_req_item_type = mChangePrice->reward_type;
    Network::Instance().Ask(request, Bind(this, &UIPageDuel2PopupBattle::G2C_Duel2ChangeEnemyAckHandler));
}

void UIPageDuel2PopupBattle::G2C_Duel2ChangeEnemyAckHandler(const G2C_Duel2ChangeEnemyAck& packet) {
    // A reply without round data is a failed change: the player gets a notice and the panel keeps
    // the enemy it shows.
    if (!packet.play_round_data) {
        AlarmManager::Instance().Show("PAGE_Duel2_ChangeEnemyError");
        return;
    }
    if (mPageDuel2) mPageDuel2->m_StepRound->Refresh();
    // The round is fetched again from the player data, so that cards, price and deck choice are
    // all built anew. Open does nothing when it is given no round.
    Open(Duel2().GetRoundContainer(packet.play_round_data->round_data->round_idx));
}

}  // namespace zqd
