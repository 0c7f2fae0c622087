/*
 * Shows the difficulties of a dungeon as buttons and decides which one is open. UpdateInfo takes
 * the main record, collects its variants, preselects one by the player's account level or cards,
 * and sends that record to the page. A click comes back through the button to OnSelectDifficulty,
 * which does the same for the clicked link. Both then refresh the buttons, and OnItemChanged marks
 * the one whose link equals the current link, so that link must be set before the refresh.
 */
#include "screens/event_dungeon/uied_difficulty_list.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/event_dungeon.h"
#include "net/packets/lookup.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_event_dungeon_data.h"
#include "qjlib/qjx_text.h"
#include "screens/event_dungeon/page_event_dungeon.h"
#include "tables/card_info.h"
#include "tables/card_pair_data_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIED_DifficultyButton) {
    ZQD_FIELDS(m_MultiSprite, m_Label, m_Title);
    ZQD_HANDLERS(OnClicked);
}

ZQD_DESCRIBE(UIED_DifficultyList) {
    ZQD_FIELDS(m_DifficultyList, m_Root);
}

namespace {

using ConditionType = eEVENTDUNGEON_ENTER_CONDITION_TYPE;
using Cards = Records<CardPairDataInfo>;

// Both bounds count: with 10 to 20, the values 10 and 20 pass and 21 does not.
bool InRange(int value, const CS_EventDungeonEnterConditionData& condition) {
    return condition.min_value <= value && value <= condition.max_value;
}

// The cards that a condition of the variant keeps; a condition without values keeps them all.
Cards Narrowed(const Cards& cards, const CS_EventDungeonEnterConditionData& condition) {
    if (IsNullOrEmpty(condition.value_list)) return cards;
    const auto& values = *condition.value_list;
    return cards.FindAll([&](const Shared<CardPairDataInfo>& pair) {
        const CardInfo& info = *pair->m_Info;
        switch (condition.condition_type) {
            case ConditionType::CardRace: return values.Contains(ToNumber(info.RaceType));
            case ConditionType::CardType: return values.Contains(ToNumber(info.GetMainCardType()));
            case ConditionType::CardGrade: return values.Contains(info.Grade);
            case ConditionType::CardEnchant: return InRange(pair->m_Card->enchant, condition);
            // Other kinds of condition remove no card. The card-level condition that ChooseVariant
            // has already applied comes through here as well.
            default: return true;
        }
    });
}

}  // namespace

// A button

void UIED_DifficultyButton::Init(const Ref<UIED_DifficultyList>& list) {
    mUIDifficultyList = list;
}

// The link is the dungeon number that a click reports; the level is only for the label.
void UIED_DifficultyButton::Setup(uint8_t level, int link) {
    mLinkIDN = link;
    m_Label->SetText(QJX_Text::IntToRoman(level));
}

void UIED_DifficultyButton::SetSelected(bool selected) {
    m_MultiSprite->SetActiveIndex(selected ? 1 : 0);
    m_Label->ApplyColorPreset(selected ? "White" : "BeigeStrong");
    m_Title->ApplyColorPreset(selected ? "White" : "BeigeStrong");
}

void UIED_DifficultyButton::OnClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (mUIDifficultyList) mUIDifficultyList->OnSelectDifficulty(mLinkIDN);
}

// The list

void UIED_DifficultyList::Init(const Ref<PAGE_EventDungeon>& page) {
    // No dungeon is chosen yet, so the first click on any real link differs from this value and is
    // taken.
    mCurrentLinkIdn = -1;
    mPage = page;
    m_DifficultyList->Init(0, Bind(this, &UIED_DifficultyList::OnItemInit), {},
                           Bind(this, &UIED_DifficultyList::OnItemChanged));
    SetVisible(false);
}

void UIED_DifficultyList::SetVisible(bool visible) {
    m_Root->SetAlpha(visible ? 1.0f : 0.0f);
}

void UIED_DifficultyList::UnInit() {
    // Once the record is gone, OnItemChanged and DifficultyButtonRefresh return at once.
    mEventDungeonData = nullptr;
    m_DifficultyList->ItemDestroy();
}

Records<CS_EventDungeonData> UIED_DifficultyList::GetDataDungeonDataDifficulyList(
    const CS_EventDungeonData& data) const {
    Records<CS_EventDungeonData> variants;
    const auto main = PlayerEventDungeonData::Instance().GetDungeonData(data.dungeon_idn);
    // The main record is put first even when the cache lacks it, as a copy of the given one. The
    // result is therefore never empty, and index 0 can serve as the fallback choice.
    variants.Add(main ? main : MakeShared<CS_EventDungeonData>(data));
    for (const auto& difficulty : OrEmpty(data.difficulty_list)) {
        // A difficulty without a cached record is skipped, so positions here can differ from those
        // in the difficulty list. That is why a choice is remembered by its link and not by its
        // index.
        if (const auto linked = PlayerEventDungeonData::Instance().GetDungeonData(difficulty->link_idn))
            variants.Add(linked);
    }
    return variants;
}

int UIED_DifficultyList::ChooseVariant(const Records<CS_EventDungeonData>& variants, const Cards* cards,
                                       int account_level) {
    // Stays 0, the main record, when no variant qualifies.
    int chosen = 0;
    int best = 0;
    for (int i = 0; i < variants.Count(); ++i) {
        const auto& conditions = variants[i]->enter_condtion_list;
        // The first card-level or account-level condition is the key that ranks the variant.
        // Variants without one are never preselected over the main record.
        const auto key = FirstWhere(conditions, [](const CS_EventDungeonEnterConditionData& condition) {
            return condition.condition_type == ConditionType::CardLevel ||
                   condition.condition_type == ConditionType::AccountLevel;
        });
        if (!key) continue;
        if (key->condition_type == ConditionType::AccountLevel) {
            if (account_level < key->min_value) continue;
        } else {
            // Without the cards to choose from a card-level difficulty is never preselected.
            if (!cards) continue;
            // Starts with the cards in the key's level range; pairs lacking the card or its table
            // data are dropped, because Narrowed reads both unchecked.
            Cards left = cards->FindAll([&](const Shared<CardPairDataInfo>& pair) {
                return pair->m_Card && pair->m_Info && InRange(pair->m_Card->level, *key);
            });
            // The conditions cut down the same set one after another, so a single card has to meet
            // them all. Two cards that each meet half do not open the variant.
            for (const auto& condition : *conditions) {
                if (left.IsEmpty()) break;
                left = Narrowed(left, *condition);
            }
            if (left.IsEmpty()) continue;
        }
        // The highest minimum wins, and a tie goes to the later variant. With account minimums 10,
        // 30 and 30, level 35 chooses index 2, while level 20 meets only the first and chooses
        // index 0.
        if (key->min_value >= best) {
            best = key->min_value;
            chosen = i;
        }
    }
    return chosen;
}

void UIED_DifficultyList::UpdateInfo(const Shared<CS_EventDungeonData>& data) {
    // Only a main record fills the list. A linked one leaves the buttons and the current choice as
    // they are.
    if (!data || data->is_linked_dungeon) return;
    m_DifficultyList->ResetPosition();
    mEventDungeonData = data;
    SetVisible(true);
    mCurrentLinkIdn = data->dungeon_idn;

    const Records<CS_EventDungeonData> variants = GetDataDungeonDataDifficulyList(*data);
    int chosen = 0;
    if (!IsNullOrEmpty(data->difficulty_list)) {
        PlayerCardData& cards = PlayerCardData::Instance();
        const bool capped = cards.HasCardLevelMaxAccountMax();
        // A capped account passes no cards at all, so the pair list is not built for it.
        const Cards candidates = capped ? Cards{} : cards.CreatePairData(false, false);
        chosen = ChooseVariant(variants, capped ? nullptr : &candidates, PlayerData::Instance().AccountLevel());
    }
    // ChooseVariant returns an index into the variants, which is turned back into a link before
    // the page and the buttons are updated.
    mCurrentLinkIdn = variants[chosen]->dungeon_idn;
    if (mPage) mPage->RefreshDetailContents(variants[chosen]);
    DifficultyButtonRefresh(true);
}

void UIED_DifficultyList::OnSelectDifficulty(int link) {
    // A second click on the marked difficulty does not load the details again.
    if (link == mCurrentLinkIdn) return;
    mCurrentLinkIdn = link;
    // Links below 1 name no dungeon and are treated like a record that is not cached.
    const auto record = link >= 1 ? PlayerEventDungeonData::Instance().GetDungeonData(link) : nullptr;
    if (record && mPage) {
        mPage->RefreshDetailContents(record);
    } else if (mPage) {
        // The mark moves to a difficulty that cannot be shown; Ready must not enter the one shown before.
        mPage->ClearCurrentData();
    }
    DifficultyButtonRefresh(false);
}

void UIED_DifficultyList::DifficultyButtonRefresh(bool focus) {
    if (!mEventDungeonData) return;
    const auto& difficulties = mEventDungeonData->difficulty_list;
    // The main dungeon has a button of its own: 3 difficulties give 4 buttons, and a missing list
    // gives 1. Difficulties without a cached record are counted too.
    const int count = 1 + (difficulties ? difficulties->Count() : 0);
    // A new choice moves the mark but leaves the count unchanged, so the items are flagged by
    // hand.
    for (const auto& item : m_DifficultyList->GetList()) item->NeedRefresh = true;
    m_DifficultyList->Refresh(count);
    if (!focus) return;
    if (IsNullOrEmpty(difficulties)) return m_DifficultyList->ResetPosition();
    int index = 0;
    for (int i = 0; i < difficulties->Count(); ++i) {
        // Button 0 is the main dungeon, so difficulty i sits at button i + 1. If no link matches,
        // the index stays 0 and the list moves to the main button.
        if ((*difficulties)[i]->link_idn == mCurrentLinkIdn) index = i + 1;
    }
    m_DifficultyList->AdjustConstrainHeadIndex(index, true);
}

void UIED_DifficultyList::OnItemInit(const Items& items) {
    for (const auto& item : items) {
        const auto button = item->ItemComponent<UIED_DifficultyButton>();
        // Link 0 is a placeholder until OnItemChanged assigns the real one.
        button->SetLinkIDN(0);
        button->Init(this);
        button->SetSelected(false);
    }
}

void UIED_DifficultyList::OnItemChanged(const Items& items) {
    if (!mEventDungeonData) return;
    const auto& difficulties = mEventDungeonData->difficulty_list;
    for (const auto& item : items) {
        const int index = item->Index();
        const auto button = item->ItemComponent<UIED_DifficultyButton>();
        if (index == 0) {
            button->Setup(mEventDungeonData->dungeon_level, mEventDungeonData->dungeon_idn);
        } else if (difficulties && difficulties->HasIndex(index - 1)) {
            const auto& difficulty = (*difficulties)[index - 1];
            button->Setup(difficulty->dungeon_level, difficulty->link_idn);
        } else {
            continue;
        }
        button->SetSelected(button->LinkIDN() == mCurrentLinkIdn);
    }
}

}  // namespace zqd
