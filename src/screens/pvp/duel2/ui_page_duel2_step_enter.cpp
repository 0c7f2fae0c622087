/*
 * Runs the step in which the player fills the slots of the decks, and sends the finished entry to
 * the server. A click on a slot leads to the card picker, or straight to the card detail when the
 * slot is filled; the callback at the detail's close then changes mEnterCardList, and the rows are
 * redrawn from it. Between these callbacks the page's memory holds the slot being filled, so it
 * must not be cleared before the card is placed. Apart from this, OnLateUpdate times the host's
 * messages, which the typewriter effect writes out.
 */
#include "screens/pvp/duel2/ui_page_duel2_step_enter.h"

#include "base/checked.h"
#include "client/network.h"
#include "client/network_handler.h"
#include "engine/math/engine_random.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/typewriter_effect.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/card_data.h"
#include "net/packets/duel.h"
#include "player/player_card_data.h"
#include "player/player_duel2_data.h"
#include "player/player_guild_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "qjlib/qjx_bytes.h"
#include "screens/cards/popup_quick_selection.h"
#include "screens/pvp/card_choice.h"
#include "screens/pvp/duel2/page_duel2.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "system/url_data.h"
#include "tables/card_pair_data_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/framework/prefab_manager.h"
#include "ui/services/card_picker_roles.h"
#include "ui/services/tutorial.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_card_quick_selection_item.h"
#include "ui/widgets/ui_card_small.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

ZQD_DESCRIBE(UIPageDuel2StepEnterCard) {
    ZQD_FIELDS(m_ParentCard);
    ZQD_HANDLERS(OnSlotClicked);
}

ZQD_DESCRIBE(UIPageDuel2StepEnterDeckContent) {
    ZQD_FIELDS(m_GridCard, m_DeckIndexIcon, m_FirstSlot);
}

ZQD_DESCRIBE(UIPageDuel2StepEnter) {
    ZQD_FIELDS(m_Panel, m_NPCBackGroundAsset, m_NPCBackGround, m_NPC, m_NPCName, m_NPCNotice, m_NPCNoticeScroll,
               m_NPCNoticeTypeWriterEffect, m_ScrollDeck, m_Description);
    ZQD_HANDLERS(OnEnterClicked, OnHelpTooltipClicked, OnNPCNoticeClicked);
}

namespace {

// Bounds the search for a different message in StartNPCNotice, so that unlucky draws cannot hold
// up the frame.
constexpr int kMaxNoticeDraws = 100;

void Sound(eSoundPreload sound) {
    SoundManager::Instance().PlayOneShot(sound);
}

PlayerDuel2Data& Duel2() {
    return PlayerDuel2Data::Instance();
}

PAGE_Duel2::CDuel2Memory& Memory() {
    return PAGE_Duel2::Duel2Memory();
}

bool Owned(int card_idn) {
    return PlayerCardData::Instance().GetCard(card_idn) != nullptr;
}

bool Supporting(int card_idn) {
    return PlayerGuildData::Instance().IsUsingGuildSupport(card_idn);
}

// Searches all deck groups, not just the one being filled. This is how a card is kept to a single
// deck.
Shared<CS_Duel2EnterCardData> EntryOf(const CS_Duel2EnterData& entry, int card_idn) {
    return entry.enter_card_list.Find([&](const auto& card) { return card->card_idn == card_idn; });
}

// Both numbers count from 1. Null means that the slot is empty.
Shared<CS_Duel2EnterCardData> EntryAt(const CS_Duel2EnterData& entry, int deck_group, int position) {
    return entry.enter_card_list.Find(
        [&](const auto& card) { return card->deck_group_idx == deck_group && card->deck_idx == position; });
}

}  // namespace

// A slot

void UIPageDuel2StepEnterCard::Init(const Ref<UIPageDuel2StepEnter>& step, int card_position) {
    mUIPageDuel2StepEnter = step;
    mCardPosition = card_position;
    mCardSmall = PrefabManager::Instance().TakeUI<UI_CardSmall>(m_ParentCard);
    if (mCardSmall) mCardSmall->AddWidgetsDepth(30, -1);
}

void UIPageDuel2StepEnterCard::UnInit() {
    mCardSmall.Reset();
}

void UIPageDuel2StepEnterCard::Setup(int deck_group, int card_idn) {
    // Stored before the test for the picture, because a click on the slot needs the group in any
    // case.
    mDeckIndex = deck_group;
    if (!mCardSmall) return;
    // The row passes 0 for an empty slot. Without an owned card to show, the picture is switched
    // off and the slot itself stays clickable.
    const Shared<CS_CardData> card = PlayerCardData::Instance().GetCard(card_idn);
    mCardSmall->Object().SetActive(card != nullptr);
    if (card) mCardSmall->Setup(card, false);
}

void UIPageDuel2StepEnterCard::OnSlotClicked() {
    Sound(eSoundPreload::UI_Button_A);
    // The 0 says that no card detail is to be opened over the picker; Begin passes a remembered
    // card there instead.
    if (mUIPageDuel2StepEnter) mUIPageDuel2StepEnter->OnSlotClick(mDeckIndex, mCardPosition, 0);
}

// A deck row

void UIPageDuel2StepEnterDeckContent::Init(const Ref<UIPageDuel2StepEnter>& step) {
    mUIPageDuel2StepEnter = step;
    // Emptied first, so that a second Init does not list the slots twice.
    mEnterCards.Clear();
    for (const Ref<SceneObject>& child : m_GridCard->Children()) {
        if (const auto slot = child->GetComponent<UIPageDuel2StepEnterCard>()) mEnterCards.Add(slot);
    }
    // A deck holds no more cards than the mode allows.
    const int allowed = Duel2().MaxCardCount();
    for (int i = 0; i < mEnterCards.Count(); ++i) {
        mEnterCards[i]->Object().SetActive(i < allowed);
        // Positions count from 1, and slots that are switched off get theirs too.
        mEnterCards[i]->Init(step, i + 1);
    }
}

void UIPageDuel2StepEnterDeckContent::UnInit() {
    for (const auto& slot : mEnterCards) slot->UnInit();
}

void UIPageDuel2StepEnterDeckContent::Setup(int deck_group_idx, const List<Shared<CS_Duel2EnterCardData>>& cards) {
    mDeckGroupIdx = deck_group_idx;
    m_DeckIndexIcon->SetSpriteName(PAGE_Duel2::GetDeckIndexSpriteName(deck_group_idx));
    for (const auto& slot : mEnterCards) {
        // The position decides, not the order in the list: cards with deck_idx 1 and 3 fill the
        // first and third slots and leave the second empty.
        const auto card = cards.Find([&](const auto& each) { return each->deck_idx == slot->CardPosition(); });
        slot->Setup(deck_group_idx, card ? card->card_idn : 0);
    }
}

// The step

// Switched on, the step takes its content, laid out at once for its list; from then on only the alpha shows and hides
// it.
void UIPageDuel2StepEnter::Init(const Ref<PAGE_Duel2>& page) {
    mPageDuel2 = page;
    Object().SetActive(true);
    LayoutBox::Flush();
    InitRowList<UIPageDuel2StepEnterDeckContent>(*m_ScrollDeck, this, Bind(this, &UIPageDuel2StepEnter::OnRowsChanged));
    m_Description->SetText("PAGE_Duel2_Description_Enter", {Duel2().MaxDeckCount()});
    // Hidden until Begin; IsShow reads this alpha.
    m_Panel->SetAlpha(0);
}

bool UIPageDuel2StepEnter::IsShow() const {
    return m_Panel && m_Panel->Alpha() > 0;
}

void UIPageDuel2StepEnter::Begin() {
    m_Panel->SetAlpha(1);
    mEnterCardList = Duel2().EnterData();
    // Done before the list is refreshed below, so that the rows do not show cards that are about
    // to leave the entry.
    RemoveUnusableEntries();

    if (m_NPCBackGroundAsset) m_NPCBackGround->SetupByTexture(QJX_Bytes::ImageLoad(m_NPCBackGroundAsset, false));
    const CS_Duel2ConfigData& config = *Duel2().Config();
    const URLData::Image actor = URLData::GetActorImageURL(eACTOR_IMAGE_TYPE::L, config.npc_actor_image);
    m_NPC->UnSet();
    m_NPC->SetMakePixelPerfect(true);
    m_NPC->Setup(actor.tag, actor.url, actor.file_path);
    m_NPCName->SetText(config.npc_actor_name);

    // Dropped first: if the configuration has no messages, StartNPCNotice then finds none to play.
    mMessgaeList = nullptr;
    if (config.message_info && !IsNullOrEmpty(config.message_info->message_list)) {
        mNPCNoticeIndex = 0;
        mMessageRepeatSec = config.message_info->msg_repeat_sec;
        mMessgaeList = config.message_info->message_list;
        // False starts with the message at index 0; the later ones are drawn at random.
        StartNPCNotice(false);
    } else {
        // Removes the text that an earlier showing of the step may have left.
        m_NPCNoticeTypeWriterEffect->Clear();
        m_NPCNotice->SetText("");
    }

    m_ScrollDeck->Refresh(Duel2().MaxDeckCount());
    Tutorial::Current().CustomEvent("EnterStepEnter");

    // Coming from the main page or under a running guide, the player starts afresh. Otherwise the
    // remembered slot is opened again: with deck 2, position 3 and a card remembered, the click on
    // that slot is repeated and the card's detail opened.
    if (GameMain::Instance().IsFromPageMain() || Tutorial::Current().IsRunGuide()) {
        Memory().Clear();
    } else if (Memory().IsOpenCardDetail()) {
        OnSlotClick(Memory().EnterLastDeckIndex, Memory().EnterLastPosition, Memory().EnterLastCardIDN);
    }
}

void UIPageDuel2StepEnter::End() {
    m_NPCNoticeTypeWriterEffect->Clear();
    // Zero stops the countdown in OnLateUpdate, so no message starts while the step is hidden.
    mNextNoticeTime = 0;
    m_NPC->UnSet();
    m_NPCBackGround->UnSet();
    m_ScrollDeck->Refresh(0);
    m_Panel->SetAlpha(0);
}

void UIPageDuel2StepEnter::UnInit() {
    // Lets go of the pictures and empties the list before its items are destroyed.
    End();
    m_ScrollDeck->ItemDestroy();
}

void UIPageDuel2StepEnter::Refresh() {
    m_ScrollDeck->Refresh();
}

// Sold cards and guild supporters leave the entry without a word.
void UIPageDuel2StepEnter::RemoveUnusableEntries() {
    // Runs at Begin and again before entering, since cards can be sold or lent to the guild while
    // the step is open.
    if (!mEnterCardList) return;
    mEnterCardList->enter_card_list.RemoveAll(
        [](const auto& card) { return !Owned(card->card_idn) || Supporting(card->card_idn); });
}

// The host's messages

void UIPageDuel2StepEnter::StartNPCNotice(bool is_next) {
    // Stops the countdown while the message is being written; the end of the writing sets it
    // again.
    mNextNoticeTime = 0;
    const int count = mMessgaeList ? mMessgaeList->Count() : 0;
    if (count == 0) return;
    if (is_next) {
        // Draws until the index differs from the current one, so that the same message does not
        // come twice in a row. With three messages and index 1 showing, a 1 is drawn again and a 0
        // or 2 is taken.
        int drawn = mNPCNoticeIndex;
        for (int i = 0; i < kMaxNoticeDraws; ++i) {
            drawn = EngineRandom::Range(0, count);
            if (drawn != mNPCNoticeIndex) break;
        }
        // Keeps the index inside the list even if a draw lands on its end.
        mNPCNoticeIndex = drawn < count ? drawn : 0;
    }
    m_NPCNoticeTypeWriterEffect->Clear();
    m_NPCNotice->SetText("");
    m_NPCNoticeScroll->ResetPosition();
    // A single message is written once and stays; without the handler the countdown is not set.
    if (count > 1) {
        // The pause counts from the end of the writing, not from its start, so long messages get
        // the same reading time as short ones. The handler is attached before Play so that it is
        // in place when the writing ends.
        m_NPCNoticeTypeWriterEffect->FinishedOnce() += Bind(this, [this] {
            if (IsShow()) mNextNoticeTime = mMessageRepeatSec;
        });
    }
    m_NPCNoticeTypeWriterEffect->Play((*mMessgaeList)[mNPCNoticeIndex]);
}

void UIPageDuel2StepEnter::OnLateUpdate() {
    // Zero means that no countdown runs. A repeat time of 0 in the configuration therefore leaves
    // the first message standing.
    if (mNextNoticeTime <= 0) return;
    // Unscaled time keeps the pause the same when the game's time is slowed or stopped.
    mNextNoticeTime -= Time::UnscaledDelta();
    if (mNextNoticeTime <= 0) StartNPCNotice(true);
}

void UIPageDuel2StepEnter::OnNPCNoticeClicked() {
    Sound(eSoundPreload::UI_Button_A);
    // A click during the writing completes the message; at other times it only makes its sound.
    if (m_NPCNoticeTypeWriterEffect->IsActive()) m_NPCNoticeTypeWriterEffect->Finish();
}

// The deck rows

void UIPageDuel2StepEnter::OnRowsChanged(const Rows& items) {
    for (const auto& item : items) {
        if (!item->NeedRefresh) continue;
        const auto row = item->ItemComponent<UIPageDuel2StepEnterDeckContent>();
        if (!row) continue;
        // An item whose row component is not there yet keeps its mark and is filled at a later
        // call.
        item->NeedRefresh = false;
        const int group = item->Index() + 1;
        List<Shared<CS_Duel2EnterCardData>> cards;
        // Without an entry the rows are still set up, with empty slots.
        if (mEnterCardList) {
            for (const auto& card : mEnterCardList->enter_card_list) {
                if (card->deck_group_idx == group) cards.Add(card);
            }
        }
        row->Setup(group, cards);
    }
}

// The choice of a card

void UIPageDuel2StepEnter::OnSlotClick(int deck_group, int card_position, int force_card_idn) {
    // Remembered before a popup opens: the close callback of the card detail reads the slot from
    // here to place the card, and so does Begin when the page is entered again.
    Memory().EnterLastDeckIndex = deck_group;
    Memory().EnterLastPosition = card_position;
    if (mEnterCardList) {
        const auto entry = EntryAt(*mEnterCardList, deck_group, card_position);
        // A filled slot skips the picker and opens its card's detail, in the state that offers to
        // take the card out.
        if (entry && Owned(entry->card_idn)) return OpenPopupCardDetail(entry->card_idn, eFORCE_DECK_STATE::UnSetDeck);
    }
    POPUP_QuickSelection::OpenPopupMiddle(false, "PAGE_Duel2_Title_SelectCardForBattle", "", "", StrongestOwnedCards(),
                                          POPUP_QuickSelection::eShowTabButtonType::ExistsGrade,
                                          Bind(this, &UIPageDuel2StepEnter::OnSelectedMiddleCallback),
                                          Bind(this, &UIPageDuel2StepEnter::OnCheckedMiddleCallback),
                                          Bind(this, [this] {
                                              // Leaving the picker gives up the slot, so that a
                                              // later Begin does not open it again.
                                              Memory().Clear();
                                              mQuickSelectionPopup = nullptr;
                                          }));
    // Opened after the picker so that it lies on top, as it did when the page was left.
    if (force_card_idn > 0) OpenPopupCardDetail(force_card_idn, eFORCE_DECK_STATE::SetDeck);
}

void UIPageDuel2StepEnter::OpenPopupCardDetail(int card_idn, eFORCE_DECK_STATE state) {
    Memory().EnterLastCardIDN = card_idn;
    POPUP_CardDetail::OpenPopup(card_idn, eBattleMode::Duel2, 0, Bind(this, &UIPageDuel2StepEnter::Refresh), {}, {}, {},
                                Bind(this, &UIPageDuel2StepEnter::OnPopupCardDetailCloseCallback), state);
}

// A card that the entry holds is marked and refused when chosen; a guild supporter cannot be chosen at all.
void UIPageDuel2StepEnter::OnCheckedMiddleCallback(CardPickerRowRole& row) {
    auto* item = dynamic_cast<UICardQuickSelectionItem*>(&row);
    // The marks are taken off first, because a row may carry those of an earlier check that no
    // longer hold.
    row.SetRedBlock(false);
    row.SetTag(false, "", "");
    row.SetBanMark(false, "", "");
    if (item) item->SetEnable(true);
    const int card_idn = row.CardIDN();
    if (mEnterCardList && EntryOf(*mEnterCardList, card_idn)) {
        row.SetRedBlock(true);
        row.SetTag(true, "PAGE_Duel2_InDeck", "6E4620");
        row.SetTagkImg("img_tag_gold");
    } else if (Supporting(card_idn)) {
        if (item) item->SetEnable(false);
        row.SetTag(true, "PAGE_Duel2_SupporterMark", "503C6E");
        row.SetTagkImg("img_tag_blue");
    }
}

void UIPageDuel2StepEnter::OnSelectedMiddleCallback(Ref<PopupBase> popup, CardPickerRowRole& row) {
    const int card_idn = row.CardIDN();
    // Rows marked as used can still be clicked, so the refusal with its notice happens here.
    if (mEnterCardList && EntryOf(*mEnterCardList, card_idn)) {
        AlarmManager::Instance().Show("PAGE_Duel2_IsAlreadySelectedAlarm");
        return;
    }
    if (Supporting(card_idn)) return;
    // Kept for the close callback of the card detail, which refreshes the picker after a cancel or
    // closes it after a choice.
    mQuickSelectionPopup = popup;
    OpenPopupCardDetail(card_idn, eFORCE_DECK_STATE::SetDeck);
}

void UIPageDuel2StepEnter::OnPopupCardDetailCloseCallback(int button, const ValueList& params) {
    Memory().EnterLastCardIDN = 0;
    // Any button other than 0 leaves the entry as it is. The picker stays open for another choice,
    // and the member is emptied until a card is chosen there again.
    if (button != 0) {
        if (const auto choice = As<POPUP_QuickSelection>(std::exchange(mQuickSelectionPopup, nullptr))) {
            choice->Refresh(false);
        }
        return;
    }
    if (params.Count() < 2 || !mEnterCardList) return;
    // The first parameter is the state and the second the card. A value that cannot be read
    // becomes None, which changes nothing.
    const auto state = params[0].GetOr<eFORCE_DECK_STATE>(eFORCE_DECK_STATE::None);
    const int card_idn = params[1].GetOr<int>(0);
    if (state == eFORCE_DECK_STATE::UnSetDeck) {
        mEnterCardList->enter_card_list.RemoveAll([&](const auto& card) { return card->card_idn == card_idn; });
        return Refresh();
    }
    if (state != eFORCE_DECK_STATE::SetDeck) return;
    // A card no longer owned or already entered is not placed, yet the picker still closes.
    if (Owned(card_idn) && !EntryOf(*mEnterCardList, card_idn)) {
        Shared<CS_Duel2EnterCardData> entry =
            EntryAt(*mEnterCardList, Memory().EnterLastDeckIndex, Memory().EnterLastPosition);
        if (!entry) {
            entry = MakeShared<CS_Duel2EnterCardData>();
            entry->deck_group_idx = Narrow<uint8_t>(Memory().EnterLastDeckIndex);
            entry->deck_idx = Narrow<uint8_t>(Memory().EnterLastPosition);
            entry->runtime_card_data = MakeShared<CS_Duel2RuntimeCardData>();
            entry->runtime_card_data->Init();
            mEnterCardList->enter_card_list.Add(entry);
        }
        entry->card_idn = card_idn;
    }
    // Must come after the placing, because the picker's own callback clears the remembered slot.
    CloseSelection();
    Refresh();
}

void UIPageDuel2StepEnter::CloseSelection() {
    if (const Ref<PopupBase> choice = std::exchange(mQuickSelectionPopup, nullptr)) {
        choice->Close();
        return;
    }
    // A picker that Begin opened again has not passed through OnSelectedMiddleCallback, so the
    // member is null. It is then found as the current popup, and a popup of another name is left
    // open.
    const Ref<PopupBase> current = PopupManager::Instance().CurrentPopup();
    if (current && current->PopupName() == "POPUP_QuickSelection") current->Close();
}

// Entering

void UIPageDuel2StepEnter::OnEnterClicked() {
    Sound(eSoundPreload::UI_Button_A);
    // The page goes on to the rounds at the reply: entered again from here, the challenge would be entered already,
    // which the server refuses.
    if (!mEnterCardList || NetworkHandler::Instance().IsAwaited_G2C<G2C_Duel2EnterAck>()) return;
    RemoveUnusableEntries();
    for (const auto& card : mEnterCardList->enter_card_list) {
        if (!card->runtime_card_data) card->runtime_card_data = MakeShared<CS_Duel2RuntimeCardData>();
        // The cleaning above has just removed the cards that are not owned, so the lookup finds
        // each one and can be dereferenced.
        card->Set(*PlayerCardData::Instance().GetCard(card->card_idn));
    }
    // Tested after the cleaning, so that an entry made up only of sold cards counts as empty.
    if (mEnterCardList->enter_card_list.IsEmpty()) {
        AlarmManager::Instance().Show("PAGE_Duel2_DeckEmpty");
        return;
    }
    POPUP_Message::OpenNoYesPopup("PAGE_Duel2_EnterBtnMsg", Bind(this, &UIPageDuel2StepEnter::OnEnterConfirm));
}

void UIPageDuel2StepEnter::OnEnterConfirm(int button) {
    if (button != kYes || !mEnterCardList) return;
    C2G_Duel2Enter request;
    // Only the deck, the position and the card are sent for each slot; levels and hit points stay
    // out of the request.
    for (const auto& card : mEnterCardList->enter_card_list) {
        const auto regist = MakeShared<_P_Duel2EnterRegistCardData>();
        regist->deck_group_idx = card->deck_group_idx;
        regist->deck_idx = card->deck_idx;
        regist->card_idn = card->card_idn;
        request.enter_regist_card_list.Add(regist);
    }
    Network::Instance().Ask(request, Bind(this, &UIPageDuel2StepEnter::G2C_Duel2EnterAckHandler));
}

void UIPageDuel2StepEnter::G2C_Duel2EnterAckHandler(const G2C_Duel2EnterAck& packet) {
    // Round data means that the entry was accepted. Otherwise the step stays open with a notice,
    // and if the reply brought changed entry data, that is taken from the player data and drawn
    // first.
    if (packet.play_round_data) {
        if (mPageDuel2) mPageDuel2->GoToRound();
        return;
    }
    if (packet.update_enter_data) {
        mEnterCardList = Duel2().EnterData();
        Refresh();
    }
    POPUP_Message::OpenPopup("PAGE_Duel2_NoEnemy");
}

void UIPageDuel2StepEnter::OnHelpTooltipClicked() {
    Sound(eSoundPreload::UI_ToolTip);
    // Uses the same two limits that set the number of rows and of slots, so the help agrees with
    // what is shown.
    const std::string text =
        GlobalData::GetLocalizeText("PAGE_Duel2_HelpTooltip_Enter", Duel2().MaxDeckCount(), Duel2().MaxCardCount()) +
        "\n" + GlobalData::GetLocalizeText("PAGE_Duel2_HelpTooltip_Enter2");
    TooltipManager::Instance().ShowHelpTooltip(text);
}

}  // namespace zqd
