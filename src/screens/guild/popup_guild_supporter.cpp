/*
 * Lets a player lend cards to the guild in supporter slots and call them back for gold. The popup
 * fills one row per configured slot, pairing it with the player's slot record of the same ID. A
 * row handles sending: it opens the card picker, marks and vets the cards, asks for confirmation
 * and sends the request. Returning goes through the popup, which keeps the chosen supporter and
 * card in fields while its reward panel waits for an answer. Replies come back to the popup, which
 * redraws the rows or shows the error and has the guild page fetch its data again.
 */
#include "screens/guild/popup_guild_supporter.h"

#include <tuple>

#include "base/format.h"
#include "battle/game_calculator.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/card.h"
#include "net/packets/card_data.h"
#include "net/packets/guild.h"
#include "net/packets/guild_battle.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_guild_data.h"
#include "screens/cards/popup_quick_selection.h"
#include "screens/guild/guild_screens.h"
#include "screens/guild/page_guild.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "system/save/save_data.h"
#include "system/save/save_user_data.h"
#include "tables/card_info.h"
#include "tables/card_pair_data_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/framework/prefab_manager.h"
#include "ui/services/card_picker_roles.h"
#include "ui/widgets/list_item.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/quick_selection_looks.h"
#include "ui/widgets/ui_card_small.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

ZQD_DESCRIBE(UIGuildSupporterListItem) {
    ZQD_FIELDS(m_Open, m_GoldText, m_TimeText, m_Empty, m_Dispatch, m_DispatchIcon, m_DispatchText, m_LockIcon,
               m_Description, m_CardPos);
    ZQD_HANDLERS(OnDispatch, OnReturnSupporter);
}

ZQD_DESCRIBE(POPUP_GuildSupporter) {
    ZQD_FIELDS(m_ScrollView, m_SupprotContentTemplate, m_RewardPopup, m_Reward_Dispatch, m_Reward_Emploryment,
               m_Reward_Total);
    ZQD_HANDLERS(OnRewardOK, OnRewardCancel, OnHelpTooltipClicked);
}

namespace {

PlayerGuildData& Guild() {
    return PlayerGuildData::Instance();
}

// Null when either the guild configuration or its supporter part is absent. The pointer is
// borrowed from that configuration, so callers fetch it again when they need it instead of storing
// it.
const CS_GuildSupporterConfig* SupporterConfig() {
    const auto& config = Guild().GuildConfig();
    return config && config->supporter_config ? config->supporter_config.Get() : nullptr;
}

// Without a configuration the minimum is 0, so a card's time out does not count as too short.
int MinMinutes() {
    const CS_GuildSupporterConfig* config = SupporterConfig();
    return config ? config->min_minute : 0;
}

// The gain of the time out, by the server's formula.
int DispatchGain(const CS_GuildSupporterSlot& slot) {
    const auto card = PlayerCardData::Instance().GetCard(slot.card_idn);
    const CS_GuildSupporterConfig* config = SupporterConfig();
    // The formula needs the card's power and the configured expression; if either cannot be had,
    // the gain is shown as 0.
    if (!card || !config) return 0;
    // Uses the card's present power and the present time, so repeated calls for the same slot can
    // give different amounts.
    return GameCalculator::GetGuildSupportDispatchGain(HalvTime::REAL_TIME(), slot.start_time, card->fighting_power,
                                                       config->dispatch_gain_formula);
}

bool IsLent(int card_idn) {
    return Guild().GuildSupporterSlotList().Exists([&](const auto& slot) { return slot->card_idn == card_idn; });
}

bool IsInCardDeck(int card_idn) {
    return PlayerCardData::Instance().CardDeckList().Exists([&](const auto& deck) {
        return deck->card_idn_1 == card_idn || deck->card_idn_2 == card_idn || deck->card_idn_3 == card_idn;
    });
}

bool IsInSavedDeck(const SaveUserData::DeckList& decks, int card_idn) {
    // An entry in the saved list can be null, hence the test before its cards are read.
    return decks.Exists([&](const auto& deck) { return deck && deck->card_idns.Contains(card_idn); });
}

// Whether at least two owned cards stay outside the slots.
bool CheckCardCount() {
    int free = 0;
    for (const auto& card : PlayerCardData::Instance().CardList()) {
        // Sending one card away must leave another free. With five cards owned and three lent, two
        // are free and this succeeds; with four lent, one is free and it fails. The loop stops at
        // the second free card.
        if (!IsLent(card->card_idn) && ++free >= 2) return true;
    }
    return false;
}

void ReactToFailure(eGuildResult result) {
    Guild().ShowError(result);
    // The cast gives null when another page is showing, and then the message is all that happens.
    if (const auto page = As<PAGE_Guild>(GameMain::Instance().CurrentPage())) page->GetForceGuildInfo();
}

}  // namespace

// A slot

void UIGuildSupporterListItem::Init(const Ref<POPUP_GuildSupporter>& popup) {
    mSelectedCardIDN = 0;
    mPOPUP_GuildSupporter = popup;
    // Looked up once and kept. It can stay null, so the uses of mCardSmall below test it.
    if (!mCardSmall) mCardSmall = m_CardPos->GetComponentInChildren<UI_CardSmall>();
}

void UIGuildSupporterListItem::Setup(const Shared<CS_GuildSupporterSlotConfigData>& config,
                                     const Shared<CS_GuildSupporterSlot>& slot) {
    mConfigData = config;
    mSlotData = slot;
    // A slot record alone does not mean that a card is out: its card ID has to be above 0 too.
    const bool occupied = slot && slot->card_idn > 0;
    if (mCardSmall) mCardSmall->SetShow(occupied);
    GuildScreens::SetAlpha(m_Open, occupied);
    GuildScreens::SetAlpha(m_Empty, !occupied);
    if (occupied) {
        const auto card = PlayerCardData::Instance().GetCard(slot->card_idn);
        if (!card) return;
        const TimeSpan elapsed = HalvTime::REAL_TIME() - slot->start_time;
        // Gold and time are dimmed until the minimum is reached. With a minimum of 60, a card out
        // for 45 minutes gets 128 / 255, about half brightness, and one out for 60 gets full
        // white.
        const int gray = elapsed.TotalMinutes() < MinMinutes() ? 128 : 255;
        const Color color = Color(gray / 255.0f, gray / 255.0f, gray / 255.0f, 1);
        m_GoldText->SetColor(color);
        m_TimeText->SetColor(color);
        // The gain for the time out and the gold from employment are added here; the reward panel
        // lists them separately.
        m_GoldText->SetText(ToText(DispatchGain(*slot) + slot->employment_gold, "N0"));
        // Cut to whole minutes and then split: 125 minutes become 2 hours and 5 minutes.
        const int minutes = static_cast<int>(elapsed.TotalMinutes());
        m_TimeText->SetText(HalvTime::ParserByHourMin(minutes / 60, minutes % 60));
        if (mCardSmall) mCardSmall->Setup(card, false);
        return;
    }
    // The level itself is enough: with ConditionLevel 20, an account at 19 is locked and one at 20
    // is not.
    const bool locked = PlayerData::Instance().AccountLevel() < config->ConditionLevel;
    m_LockIcon->SetAlpha(locked ? 1 : 0);
    m_Description->SetText(locked ? "POPUP_GuildSupporter_Description_Lock" : "POPUP_GuildSupporter_Description_Empty",
                           locked ? ValueList{config->ConditionLevel} : ValueList{});
    m_Description->Label()->ApplyColorPreset(locked ? "BeigeStrong" : "BeigeWeak");
    // The tint below is for looks alone; it is this that stops clicks on a locked slot.
    if (const auto button = m_Dispatch->GetComponent<ClickArea>()) button->SetEnabled(!locked);
    const Color tint = locked ? Color(0.5f, 0.5f, 0.5f, 1) : Color(1, 1, 1, 1);
    m_DispatchIcon->SetColor(tint);
    m_DispatchText->SetColor(tint);
}

void UIGuildSupporterListItem::OnDispatch() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    Records<CardPairDataInfo> cards = PlayerCardData::Instance().CreatePairData(false, false);
    // The strongest first: power, then grade, level and id.
    cards.Sort([](const Shared<CardPairDataInfo>& a, const Shared<CardPairDataInfo>& b) {
        const auto key = [](const CardPairDataInfo& pair) {
            // The tuple compares from left to right, so a later value counts when the earlier ones
            // are equal: at the same power, grade 3 comes before grade 2. A card without table
            // data counts as grade 0.
            return std::tuple(pair.m_Card->fighting_power, pair.m_Info ? pair.m_Info->Grade : 0, pair.m_Card->level,
                              pair.m_Card->card_idn);
        };
        // Greater-than puts the strongest first. It has to stay strict, as a sort needs a
        // comparison that is false for equal elements.
        return key(*a) > key(*b);
    });
    // Drops the card of an earlier attempt before a new choice begins.
    mSelectedCardIDN = 0;
    // The picker calls back into this row: OnCheckedCard decides how a card looks and whether it
    // can be chosen, and OnCardSelected handles the choice.
    POPUP_QuickSelection::OpenPopupSmall(false, "POPUP_GuildSupporter_Select_Popup_Title",
                                         "POPUP_GuildSupporter_Select_Popup_Description", "", cards,
                                         PopupQuickSelectionProperty::eShowTabButtonType::ALLGrade,
                                         Bind(this, &UIGuildSupporterListItem::OnCardSelected),
                                         Bind(this, &UIGuildSupporterListItem::OnCheckedCard), {});
}

void UIGuildSupporterListItem::OnCheckedCard(SmallCardPickerRowRole& row) {
    auto* looks = dynamic_cast<QuickSelectionLooks*>(&row);
    // A picker row without these looks is left as it is.
    if (!looks) return;
    const int card_idn = row.CardIDN();
    const SaveUserData& save = SaveData::Instance();
    if (IsLent(card_idn)) {
        looks->SetTag(true, QuickSelectionLooks::eTagColor::blue, "POPUP_GuildSupporter_Supporter");
        // A lent card is the one case that cannot be picked. Cards in a deck get a tag but stay
        // enabled, so that a click reaches OnCardSelected, which explains the refusal or offers to
        // remove the card.
        return looks->SetEnable(false);
    }
    const bool in_deck = IsInCardDeck(card_idn) || IsInSavedDeck(save.ArenaDeckList(), card_idn) ||
                         IsInSavedDeck(save.EventDungeonDeckList(), card_idn);
    // Also called with false, which clears a tag left on a row that showed another card before.
    looks->SetTag(in_deck, QuickSelectionLooks::eTagColor::gold, in_deck ? "POPUP_GuildSupporter_Use_Deck" : "");
    looks->SetEnable(true);
}

void UIGuildSupporterListItem::OnCardSelected(Ref<PopupBase> /*popup*/, SmallCardPickerRowRole& row) {
    const int card_idn = row.CardIDN();
    SaveUserData& save = SaveData::Instance();
    // The refusals come before the event dungeon question. A card in both an arena deck and an
    // event deck is therefore turned down without its event deck being touched.
    if (!CheckCardCount()) return AlarmManager::Instance().Show("POPUP_GuildSupporter_NotEnoughCard");
    if (IsInCardDeck(card_idn)) return AlarmManager::Instance().Show("POPUP_GuildSupporter_Used_Deck");
    if (IsInSavedDeck(save.ArenaDeckList(), card_idn))
        return AlarmManager::Instance().Show("POPUP_GuildSupporter_Used_Deck_Arena");
    if (IsInSavedDeck(save.EventDungeonDeckList(), card_idn)) {
        return POPUP_Message::OpenNoYesPopup(
            "POPUP_GuildSupporter_Confirm_EventDungeon", Bind(this, [this, card_idn](int button) {
                if (button != kYes) return;
                // Fetched again, since this runs after the player's answer, when the outer
                // function has long returned.
                SaveUserData& saved = SaveData::Instance();
                for (const auto& deck : saved.EventDungeonDeckList()) {
                    if (!deck || !deck->card_idns.Contains(card_idn)) continue;
                    // Works on a copy and hands the whole list to the update. The card's place is
                    // set to 0 and not removed, so the others keep their positions: {7, 12, 9}
                    // without card 12 becomes {7, 0, 9}.
                    List<int> cards = deck->card_idns;
                    for (int& each : cards)
                        if (each == card_idn) each = 0;
                    saved.EventDungeonDeckUpdate(deck->deck_idx, deck->deckname, cards);
                }
                // This path has had its question, so it sends at once and skips the confirmation
                // below.
                mSelectedCardIDN = card_idn;
                Dispatch();
            }));
    }
    // Set before the question is answered; Dispatch reads it, and on this path it runs only after
    // yes.
    mSelectedCardIDN = card_idn;
    POPUP_Message::OpenPopup(
        POPUP_Message::CloseWhenBack(true), GlobalData::GetLocalizeText("POPUP_GuildSupporter_Confirm", MinMinutes()),
        POPUP_Message::Buttons{{kNo, "ico_cancel", "POPUP_Cancel", true}, {kYes, "ico_ok", "POPUP_OK", true}},
        Bind(this, [this](int button) {
            if (button == kYes) Dispatch();
        }));
}

void UIGuildSupporterListItem::Dispatch() {
    // The picker is still open beneath the confirmation, so it is closed by name before the
    // request goes out.
    PopupManager::Instance().CloseCurrentPopupByName("POPUP_QuickSelection");
    C2G_GuildSupporterDispatch request;
    request.supporter_idn = mConfigData->ID;
    request.card_idn = mSelectedCardIDN;
    Network::Instance().Ask(request, Bind(this, &UIGuildSupporterListItem::G2C_GuildSupporterDispatchAckHandler));
    SaveUserData& save = SaveData::Instance();
    // If the card sent out is the one remembered for raids, that choice is reset to 0. This
    // happens as the request is sent, not when the reply arrives.
    if (save.LastRaidCardIdn() == mSelectedCardIDN) save.SetLastRaidCardIdn(0);
}

void UIGuildSupporterListItem::G2C_GuildSupporterDispatchAckHandler(const G2C_GuildSupporterDispatchAck& packet) {
    // The popup may be gone by the time the reply comes, hence the test.
    if (mPOPUP_GuildSupporter) mPOPUP_GuildSupporter->OnGuildSupportDispatchAck(packet.result);
}

void UIGuildSupporterListItem::OnReturnSupporter() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (!mSlotData) return;
    const TimeSpan elapsed = HalvTime::REAL_TIME() - mSlotData->start_time;
    // From the minimum on, the popup shows the reward before sending. Earlier than that the player
    // is warned first, and on yes the return is sent without the reward panel.
    if (elapsed.TotalMinutes() >= MinMinutes())
        return mPOPUP_GuildSupporter->SetSupporterReturn(mConfigData->ID, *mSlotData, true);
    // The ID and the slot are captured for the callback, because Setup can give this row other
    // data while the question is open.
    const int supporter_idn = mConfigData->ID;
    const auto slot = mSlotData;
    POPUP_Message::OpenPopup(POPUP_Message::CloseWhenBack(true),
                             GlobalData::GetLocalizeText("POPUP_GuildSupporter_Return_Description", MinMinutes()),
                             POPUP_Message::Buttons{{kNo, "", "POPUP_Cancel", true}, {kYes, "", "POPUP_OK", true}},
                             Bind(this, [this, supporter_idn, slot](int button) {
                                 if (button == kYes && mPOPUP_GuildSupporter)
                                     mPOPUP_GuildSupporter->SetSupporterReturn(supporter_idn, *slot, false);
                             }));
}

// The popup

void POPUP_GuildSupporter::OpenPopup() {
    PopupManager::Instance().OpenPopup(MakeShared<PopupGuildSupporterProperty>());
}

void POPUP_GuildSupporter::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    // The card goes into the template before the list is set up, since a row looks for one under
    // its own m_CardPos in Init. It is made once and kept for later openings.
    if (!mSupportContentCard) {
        mSupportContentCard = PrefabManager::Instance().TakeUI<UI_CardSmall>(m_SupprotContentTemplate->m_CardPos);
        mSupportContentCard->AddWidgetsDepth(30, 50);
        mSupportContentCard->Init();
        mSupportContentCard->ClickEnable(false, {});
    }
    InitRowListGivingOnly<UIGuildSupporterListItem>(
        *m_ScrollView, *this, 0,
        Bind(this,
             [](const Items& items) {
                 const CS_GuildSupporterConfig* config = SupporterConfig();
                 // The rows then stay unfilled; the count passed to Refresh below is 0 in the same
                 // case.
                 if (!config) return;
                 FillRows<UIGuildSupporterListItem>(
                     items, config->slot_list, [](UIGuildSupporterListItem& row, const auto& slot_config) {
                         // Looked up at each fill, so a redraw picks up the current slot records.
                         // No match means an empty slot, which Setup accepts as null.
                         const auto slot = Guild().GuildSupporterSlotList().Find(
                             [&](const auto& each) { return each->supporter_idn == slot_config->ID; });
                         row.Setup(slot_config, slot);
                     });
             }),
        this);
    const CS_GuildSupporterConfig* config = SupporterConfig();
    m_ScrollView->Refresh(config ? config->slot_list.Count() : 0);
    // The panel may still be visible from an earlier opening.
    m_RewardPopup->SetAlpha(0);
}

void POPUP_GuildSupporter::UnInit() {
    m_ScrollView->ItemDestroy();
    PopupBase::UnInit();
}

void POPUP_GuildSupporter::Close() {
    // The panel's alpha doubles as its open state. While it shows, closing hides the panel alone,
    // and a second call closes the popup.
    if (m_RewardPopup->Alpha() > 0.1f) return m_RewardPopup->SetAlpha(0);
    PopupBase::Close();
}

void POPUP_GuildSupporter::RedrawRows() {
    // Marks the existing rows as outdated, so that Refresh fills them again and not just those
    // that have newly come into view.
    for (const auto& item : m_ScrollView->GetList()) item->NeedRefresh = true;
    m_ScrollView->Refresh();
}

void POPUP_GuildSupporter::OnGuildSupportDispatchAck(eGuildResult result) {
    // The rows are redrawn after a refusal too, before the error is shown.
    RedrawRows();
    if (result != eGuildResult::Success) ReactToFailure(result);
}

void POPUP_GuildSupporter::SetSupporterReturn(int supporter_idn, const CS_GuildSupporterSlot& slot, bool show_reward) {
    // Kept in fields because the panel's OK button passes no arguments: SendReturn reads them,
    // either at once or after OnRewardOK.
    current_supporter_idn = supporter_idn;
    current_card_idn = slot.card_idn;
    if (!show_reward) return SendReturn();
    m_RewardPopup->SetAlpha(1);
    const int employment = slot.employment_gold;
    // Worked out once, as the panel opens; the figures do not grow while it waits. A gain of 1200
    // with 300 for employment shows a total of 1500.
    const int dispatch = DispatchGain(slot);
    m_Reward_Dispatch->SetText(ToText(dispatch, "N0"));
    m_Reward_Emploryment->SetText(ToText(employment, "N0"));
    m_Reward_Total->SetText(ToText(employment + dispatch, "N0"));
}

void POPUP_GuildSupporter::OnRewardOK() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    m_RewardPopup->SetAlpha(0);
    SendReturn();
}

void POPUP_GuildSupporter::OnRewardCancel() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // The stored IDs stay, but they are overwritten by the next SetSupporterReturn before anything
    // is sent.
    m_RewardPopup->SetAlpha(0);
}

void POPUP_GuildSupporter::SendReturn() {
    C2G_GuildSupporterReturn request;
    request.supporter_idn = current_supporter_idn;
    request.card_idn = current_card_idn;
    Network::Instance().Ask(request, Bind(this, &POPUP_GuildSupporter::G2C_GuildSupporterReturnAckHandler));
}

void POPUP_GuildSupporter::G2C_GuildSupporterReturnAckHandler(const G2C_GuildSupporterReturnAck& packet) {
    // On success the returned card's row is drawn again from the slot records. On failure the rows
    // are left alone, and the guild page, if it is showing, fetches its data again.
    if (packet.result == eGuildResult::Success) return RedrawRows();
    ReactToFailure(packet.result);
}

void POPUP_GuildSupporter::OnHelpTooltipClicked() {
    const CS_GuildSupporterConfig* config = SupporterConfig();
    // Without a configuration the help text gives 0 for both the minimum and the expiry time.
    const int expire = config ? config->reward_post_expire_minute : 0;
    GuildScreens::ShowHelpText(GlobalData::GetLocalizeText("POPUP_GuildSupporter_HelpTooltip", MinMinutes(),
                                                           HalvTime::ParserShort(TimeSpan::FromMinutes(expire))));
}

}  // namespace zqd
