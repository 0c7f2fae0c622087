/*
 * Prepares a battle: the player picks a deck and a supporter, opens a card's detail, or leaves to
 * edit the deck. PostInit settles the battle mode first, because the saved deck index, the
 * mercenary lock and the start buttons depend on it. The deck and the supporter list do the
 * drawing, while this page saves the chosen deck and decides between the normal and the loop
 * start. The card whose detail is open is kept outside the page, so that Begin can open it again
 * on a return.
 */
#include "screens/preparation/page_support.h"

#include "base/checked.h"
#include "base/log.h"
#include "engine/scene/describe.h"
#include "net/packets/config_enums.h"
#include "net/packets/dungeon.h"
#include "net/packets/guild_battle.h"
#include "player/battle_data.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_dungeon_data.h"
#include "player/player_event_dungeon_data.h"
#include "player/player_guild_data.h"
#include "qjlib/qjx_text.h"
#include "qjlib/qjx_util.h"
#include "screens/preparation/ui_page_support_card_deck_scroll.h"
#include "screens/preparation/ui_page_support_supporter_list.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/save/save_data.h"
#include "system/save/save_user_data.h"
#include "tables/edition.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/requests/card.h"
#include "ui/requests/inventory.h"
#include "ui/services/game_menu.h"
#include "ui/services/tutorial.h"

namespace zqd {

ZQD_DESCRIBE(PAGE_Support) {
    ZQD_FIELDS(m_Deck, m_SupportList, normalBattleContent, loopBattleContent);
    ZQD_OPTIONAL_FIELDS(m_DeckEditButton);
    ZQD_HANDLERS(OnDeckEditClicked, OnClickedChangeKeyCard, OnClickedChangeUseItem);
}

namespace {

void Sound(eSoundPreload sound) {
    SoundManager::Instance().PlayOneShot(sound);
}

// The crack boss lends mercenaries only when its configuration says so.
bool IsMercenaryLocked(eBattleMode mode) {
    if (mode != eBattleMode::RaidGuildCrackBoss) return false;
    PlayerGuildData& guild = PlayerGuildData::Instance();
    const auto config = guild.FindCrackBossConfig(guild.LAST_SELECTED_CRACK_BOSS_RAID_IDN);
    // A raid without a configuration counts as locked.
    return !config || !config->HasFlag(eGuildCrackBossRaidConfigFlag::MercenaryEnable);
}

}  // namespace

// One static object shared by all instances of the page, so what it remembers outlives each of
// them.
PAGE_Support::CSupportMemory& PAGE_Support::SupportMemory() {
    static CSupportMemory memory;
    return memory;
}

Routine PAGE_Support::PostInit() {
    // The mode may come as the enum or as a plain number. Without either, the page falls back to
    // WorldDungeon.
    mBattleMode = QJX_Util::SafeCast<eBattleMode>(mParams, 0, eBattleMode::WorldDungeon);
    // The battle page hands the mode over as its number for a retry.
    if (const std::optional<int> number = mParams.AtOr(0).TryGet<int>())
        mBattleMode = static_cast<eBattleMode>(Narrow<uint8_t>(*number));
    // Paired with the Unload in UnInit.
    SoundManager::Instance().Load<eSound>();
    const bool mercenary_locked = IsMercenaryLocked(mBattleMode);

    SaveUserData& save = SaveData::Instance();
    if (mBattleMode == eBattleMode::EventDungeon) {
        // Deck indexes count from 1. With five decks a saved 5 stays, while 0 or 6 goes back to 1.
        // This is done before the deck view is initialised.
        const int last = save.EventDungeonLastSelectedDeckIdx();
        if (last == 0 || last > PlayerEventDungeonData::Instance().EventDungeonDeckMaxCount())
            save.SetEventDungeonLastSelectedDeckIdx(1);
    } else if (mBattleMode != eBattleMode::SoulTower2) {
        const int last = save.LastSelectedCardDeckIdx();
        if (last == 0 || last > PlayerCardData::Instance().CardDeckCount()) save.SetLastSelectedCardDeckIdx(1);
    }

    const Ref<PAGE_Support> self(this);
    m_Deck->Init(self, mBattleMode);
    m_SupportList->Init(self);
    // Must come before UpdateStartButtons: CanLoopBattle refuses as soon as a supporter is chosen,
    // and one left from an earlier visit would hide the loop start.
    PlayerDungeonData::Instance().LAST_SELECTED_SUPPORT_IDN = 0;
    UpdateStartButtons();
    m_SupportList->SetupLock(UIPageSupportSupporterList::eListTabType::Mercenary, mercenary_locked);
    co_await NextFrame();
}

void PAGE_Support::Begin() {
    PageBase::Begin();
    m_Deck->OnRefresh();
    Tutorial::Current().CheckAllDialogue();
    m_SupportList->Begin();
    CSupportMemory& memory = SupportMemory();
    // Coming from the main page is a fresh visit, so a remembered card is dropped. On any other
    // way in, the detail that was open is opened again.
    if (GameMain::Instance().IsFromPageMain()) memory.OpenPopupCardDetailCardIDN = 0;
    if (memory.OpenPopupCardDetailCardIDN > 0) OpenPopupCardDetail(memory.OpenPopupCardDetailCardIDN);
}

void PAGE_Support::UnInit() {
    SoundManager::Instance().Unload<eSound>();
    m_Deck->UnInit();
    m_SupportList->UnInit();
    PageBase::UnInit();
}

// Handed to the card detail popup as its refresh handler, so that changes made there reach the
// deck and the supporter list.
void PAGE_Support::Refresh() {
    m_Deck->OnRefresh();
    OnListRefresh(m_Deck->NowSelectDeck());
}

// Saves the deck under the index that belongs to the mode: event dungeons keep their own, apart
// from the one the other modes share.
void PAGE_Support::OnListRefresh(uint8_t deck_idx) {
    SaveUserData& save = SaveData::Instance();
    if (mBattleMode == eBattleMode::EventDungeon) {
        save.SetEventDungeonLastSelectedDeckIdx(deck_idx);
    } else if (mBattleMode != eBattleMode::SoulTower2) {
        save.SetLastSelectedCardDeckIdx(deck_idx);
    }
    m_SupportList->UpdateDungeonLevel();
}

void PAGE_Support::CheckMenu() {
    if (mBattleMode == eBattleMode::SoulTower2) GameMenu::Current().SetPointShow(0, ePOINT_TYPE::TP, true);
}

ValueList PAGE_Support::ConvertShortcutParams(const std::string& text) {
    if (text.empty()) return {};
    const auto mode = QJX_Text::SafeParse<eBattleMode>(text, eBattleMode::WorldDungeon);
    // An empty list already means WorldDungeon to PostInit, so the default and a text that cannot
    // be parsed need no parameter.
    if (mode == eBattleMode::WorldDungeon) return {};
    return {mode};
}

// The card detail popup

void PAGE_Support::OnCardClicked(int card_idn) {
    // Card ids start at 1; anything lower is a place without a card, and the press leads to card
    // management instead.
    if (card_idn < 1) {
        Sound(eSoundPreload::UI_Button_B);
        GameMain::Instance().LoadPage("PAGE_CardManagement", {mBattleMode});
        return;
    }
    Sound(eSoundPreload::UI_Button_A);
    OpenPopupCardDetail(card_idn);
}

void PAGE_Support::OpenPopupCardDetail(int card_idn) {
    // Noted before the popup opens and cleared when it closes. If the page is left with the popup
    // still open, the id remains for the next Begin.
    SupportMemory().OpenPopupCardDetailCardIDN = card_idn;
    const auto request = MakeShared<PopupCardDetailProperty>();
    request->m_CardIDN = card_idn;
    request->m_BattleMode = mBattleMode;
    request->m_DeckIdx = m_Deck->NowSelectDeck();
    request->m_RefreshHandler = Bind(this, &PAGE_Support::Refresh);
    const Ref<UIPageSupportCardDeckScroll> deck = m_Deck;
    // The popup steps through cards by asking the deck, so previous and next follow the deck's own
    // order.
    request->m_PrevCardHandler = Bind(deck, &UIPageSupportCardDeckScroll::GetPrevCardIDN);
    request->m_NextCardHandler = Bind(deck, &UIPageSupportCardDeckScroll::GetNextCardIDN);
    request->m_Callback = Bind(this, &PAGE_Support::CardDetailPopupClose);
    PopupManager::Instance().OpenPopup(request);
}

// Button 0 means that the card has left the deck; its second parameter is the slot.
void PAGE_Support::CardDetailPopupClose(int button, const ValueList& params) {
    // Cleared whichever button closed the popup, or Begin would open it again.
    SupportMemory().OpenPopupCardDetailCardIDN = 0;
    // The count and the type are checked before the slot is read, as other ways of closing may
    // pass other parameters.
    if (button != 0 || params.Count() < 2 || !params[1].Is<uint8_t>()) return;
    m_Deck->CardUnEquipAni(params[1].Get<uint8_t>());
}

// Buttons

void PAGE_Support::OnDeckEditClicked() {
    Sound(eSoundPreload::UI_Button_B);
    GameMain::Instance().LoadPage("PAGE_CardManagement", {mBattleMode});
}

void PAGE_Support::OnClickedChangeKeyCard() {
    Sound(eSoundPreload::UI_Button_A);
    PlayerData::Instance().OpenPopupChangeKeyCard({});
}

void PAGE_Support::OnClickedChangeUseItem() {
    Sound(eSoundPreload::UI_Button_A);
    PopupManager::Instance().OpenPopup(MakeShared<PopupUseItemProperty>());
}

// Start buttons

bool PAGE_Support::CanLoopBattle() const {
    // Every condition must hold: a mode and a configuration that allow loops, a stage with at
    // least one star, and no supporter chosen. The checks that follow add the star limit, the
    // daily limit and the tutorial.
    if (mBattleMode != eBattleMode::WorldDungeon && mBattleMode != eBattleMode::ZuriredirDungeon) return false;
    const PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
    const Shared<CS_WorldDungeonConfig>& config = dungeons.DungeonConfig();
    if (!config || !config->HasFlag(eDungeonConfigHasFlag::CanLoopBattle)) return false;
    if (dungeons.LAST_SELECTED_STAGE_STARS < 1 || dungeons.LAST_SELECTED_SUPPORT_IDN != 0) return false;
    // With this flag and a maximum of three stars, two stars are refused and three pass; without
    // the flag one star is enough.
    if (config->HasFlag(eDungeonConfigHasFlag::LoopUnlockWhenStageStarMax) &&
        dungeons.LAST_SELECTED_STAGE_STARS < config->dungeon_result_star_max)
        return false;
    if (mBattleMode == eBattleMode::ZuriredirDungeon) {
        const auto stage = dungeons.GetStageData(dungeons.LAST_SELECTED_DUNGEON_IDN, dungeons.LAST_SELECTED_STAGE_IDX,
                                                 dungeons.LAST_SELECTED_DIFFICULTY);
        // With a daily maximum of three, the third play of the day ends the loop start. A stage
        // without data has no count to compare and passes.
        if (stage && stage->daily_play_count >= dungeons.GetDungeonDifficultyDailyMax(
                                                    ePORTAL_CONTENS::Zuriredir, dungeons.LAST_SELECTED_DUNGEON_IDN,
                                                    dungeons.LAST_SELECTED_DIFFICULTY))
            return false;
    }
    // The tutorial condition differs by region: NE and CN look at the AutoBattle dialogue in the
    // save data, the others at the forced BasicGuide dialogue of the player.
    if (GlobalData::IsGlobal({eGlobalType::NE, eGlobalType::CN}))
        return !SaveData::Instance().ExistClientDialogue(eClientDialogueType::AutoBattle);
    return !PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::BasicGuide);
}

// Exactly one of the two contents is active afterwards, and the supporter list's buttons follow
// the same answer. The conditions are read only here, so call it again when the stage or the
// supporter changes.
void PAGE_Support::UpdateStartButtons() {
    const bool loop = CanLoopBattle();
    loopBattleContent->SetActive(loop);
    normalBattleContent->SetActive(!loop);
    m_SupportList->ShowStartButtons(loop);
    // Loop mode starts switched off each time, so a loop from an earlier battle does not carry
    // over.
    BattleData::Instance().mLoopBattle = false;
}

bool PAGE_Support::IsLoopBattleShown() const {
    // Reports what the last UpdateStartButtons showed and does not work the conditions out again.
    return loopBattleContent->ActiveSelf();
}

}  // namespace zqd
