#include "screens/cards/ui_popup_card_detail_game_item_list.h"

#include <algorithm>
#include <cmath>

#include "app/alarm_manager.h"
#include "app/game_main.h"
#include "app/global_data.h"
#include "app/localize_text.h"
#include "base/checked.h"
#include "base/format.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/card.h"
#include "net/packets/card_data.h"
#include "net/packets/reward_enums.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_game_item_data.h"
#include "screens/cards/ui_popup_card_detail_information.h"
#include "tables/card_info.h"
#include "tables/card_level_exp_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/framework/popup_number_input.h"
#include "ui/widgets/ui_reward_list_item.h"

namespace zqd {

ZQD_DESCRIBE(UIPopupCardDetailGameItemListContent) {
    ZQD_FIELDS(m_UIRewardListItem, m_ExpText, m_AppliedCount);
    ZQD_HANDLERS(OnIncreaseClicked, OnDecaseClicked, OnIncreasePress, OnDecreasePress, OnReleasePress, OnNumberClicked);
}

ZQD_DESCRIBE(UIPopupCardDetailGameItemList) {
    ZQD_FIELDS(m_Root, m_ItemScrollView, m_WithoutGoldLevelUp, m_WithGoldLevelUp);
    ZQD_HANDLERS(OnApplyClicked, OnInitClicekd);
}

namespace {

void Sound(eSoundPreload sound) {
    SoundManager::Instance().PlayOneShot(sound);
}

constexpr float kHoldStartSpeed = 2;
constexpr float kHoldMaxSpeed = 20;

}  // namespace

// An entry

void UIPopupCardDetailGameItemListContent::Init(Ref<UIPopupCardDetailGameItemList> list) {
    mUIPopupCardDetailGameItemList = std::move(list);
    m_UIRewardListItem->Init(
        nullptr, {eREWARD_TYPE::CardIDN, eREWARD_TYPE::CardPieceIDN, eREWARD_TYPE::EquipmentIDN, eREWARD_TYPE::UseItem},
        true);
    m_AppliedCount->SetText("0");
}

void UIPopupCardDetailGameItemListContent::UnInit() {
    m_UIRewardListItem->UnInit();
    OnReleasePress();
}

void UIPopupCardDetailGameItemListContent::Setup(int item_idn, int have_count, int applied_count) {
    const Shared<GameItemInfo> info = GameItemInfoManager::Instance().GetInfoByIntKey(item_idn);
    if (!info) {
        mGameItemIDN = mHaveCount = mAppliedCount = 0;
        mOptionValue = 0;
        m_ExpText->SetText("0");
        m_AppliedCount->SetText("0");
        return;
    }
    mGameItemIDN = item_idn;
    mHaveCount = have_count;
    mAppliedCount = applied_count;
    mOptionValue = info->OptionValue;
    m_UIRewardListItem->Setup(eREWARD_TYPE::GameItem, item_idn, have_count);
    m_ExpText->SetText("POPUP_CardDetail_PotionExp", {ToText(mOptionValue, "N0")});
    m_AppliedCount->SetText(ToText(mAppliedCount, "N0"));
}

void UIPopupCardDetailGameItemListContent::OnIncreaseClicked() {
    Sound(eSoundPreload::UI_Button_A);
    if (mAppliedCount < mHaveCount && mUIPopupCardDetailGameItemList)
        mUIPopupCardDetailGameItemList->OnAddItemCount(mGameItemIDN, 1);
}

void UIPopupCardDetailGameItemListContent::OnDecaseClicked() {
    Sound(eSoundPreload::UI_Button_A);
    if (mAppliedCount > 0 && mUIPopupCardDetailGameItemList)
        mUIPopupCardDetailGameItemList->OnAddItemCount(mGameItemIDN, -1);
}

void UIPopupCardDetailGameItemListContent::OnIncreasePress() {
    mPressButton = true;
    mPressIncButton = true;
}

void UIPopupCardDetailGameItemListContent::OnDecreasePress() {
    mPressButton = true;
    mPressIncButton = false;
}

void UIPopupCardDetailGameItemListContent::OnReleasePress() {
    mPressButton = false;
    mPressTime = 0;
    mPressIncreaseSpeed = kHoldStartSpeed;
}

// A held button repeats ever faster: after 0.5 s, 0.25 s, 0.125 s, 0.0625 s and then every 0.05 s.
void UIPopupCardDetailGameItemListContent::OnLateUpdate() {
    if (!mPressButton) return;
    if (mPressTime < 1) {
        mPressTime += Time::UnscaledDelta() * mPressIncreaseSpeed;
        return;
    }
    mPressTime = 0;
    mPressIncreaseSpeed = std::min(mPressIncreaseSpeed * 2, kHoldMaxSpeed);
    Sound(eSoundPreload::UI_Button_A);
    bool go_on = false;
    if (mUIPopupCardDetailGameItemList) {
        if (mPressIncButton && mAppliedCount < mHaveCount) {
            go_on = mUIPopupCardDetailGameItemList->OnAddItemCount(mGameItemIDN, 1);
        } else if (!mPressIncButton && mAppliedCount > 0) {
            mUIPopupCardDetailGameItemList->OnAddItemCount(mGameItemIDN, -1);
            go_on = true;
        }
    }
    if (!go_on) OnReleasePress();
}

void UIPopupCardDetailGameItemListContent::OnNumberClicked() {
    Sound(eSoundPreload::UI_Button_B);
    const Ref<UIPopupCardDetailGameItemList> list = mUIPopupCardDetailGameItemList;
    const Shared<CS_CardData> card = list ? list->CurrentCardData() : nullptr;
    const Shared<CardInfo> info = list ? list->CurrentCardInfo() : nullptr;
    if (!card || !info || mOptionValue <= 0) return;
    const int own = ToInt(mOptionValue * static_cast<float>(mAppliedCount));
    const int left =
        PlayerCardData::Instance().LeftCardMaxExp(card->card_idn, card->exp + list->GetAddedValue() - own, info->Grade);
    if (left == 0 && mAppliedCount == 0) {
        AlarmManager::Instance().Show("POPUP_CardQuickApply_ErrMaxLevel");
        return;
    }
    const int needed = ToInt(std::ceil(static_cast<float>(left) / mOptionValue));
    const int item_idn = mGameItemIDN;
    POPUP_NumberInput::OpenPopup(
        mAppliedCount, 0, std::min(needed, mHaveCount),
        Bind(list, [list, item_idn](int number) { list->OnChangeItemCount(item_idn, number); }),
        Bind(list, [list, item_idn](int, const ValueList& params) {
            if (!params.IsEmpty() && params[0].Is<int>()) list->OnChangeItemCount(item_idn, params[0].Get<int>());
        }));
}

// The list

void UIPopupCardDetailGameItemList::Init(Ref<CardDetailPopupActions> popup) {
    m_Root->SetAlpha(0);
    mPOPUP_CardDetail = std::move(popup);
    const bool gold_disabled = PlayerCardData::Instance().HasFlags(eCARD_CONFIG_HAS_FLAGS::DisableGoldLevelUP);
    (gold_disabled ? m_WithGoldLevelUp : m_WithoutGoldLevelUp)->SetActive(false);
    m_ItemScrollView->Init(
        0,
        Bind(this,
             [this](const UIDraggablePanel2::Items& items) {
                 for (const Shared<DP2ListItemBase>& item : items) {
                     if (const auto content = item->ItemComponent<UIPopupCardDetailGameItemListContent>())
                         content->Init(this);
                 }
             }),
        Bind(this,
             [](const UIDraggablePanel2::Items& items) {
                 for (const Shared<DP2ListItemBase>& item : items) {
                     if (const auto content = item->ItemComponent<UIPopupCardDetailGameItemListContent>())
                         content->UnInit();
                 }
             }),
        Bind(this, &UIPopupCardDetailGameItemList::OnChangedItemCallback));
}

void UIPopupCardDetailGameItemList::UnInit() {
    m_ItemScrollView->ItemDestroy();
}

void UIPopupCardDetailGameItemList::Setup(eGameItem_FunctionType function_type) {
    mGameItemFunctionType = function_type;
    Refresh(true);
}

void UIPopupCardDetailGameItemList::UnSet() {
    const Ref<UIPopupCardDetailBodyBase> body = mPOPUP_CardDetail ? mPOPUP_CardDetail->CurrentBody() : nullptr;
    if (const Ref<UIPopupCardDetailInformation> information = As<UIPopupCardDetailInformation>(body))
        information->Refresh();
}

Shared<CS_CardData> UIPopupCardDetailGameItemList::CurrentCardData() const {
    return mPOPUP_CardDetail ? mPOPUP_CardDetail->CurrentCardData() : nullptr;
}

Shared<CardInfo> UIPopupCardDetailGameItemList::CurrentCardInfo() const {
    return mPOPUP_CardDetail ? mPOPUP_CardDetail->CurrentCardInfo() : nullptr;
}

void UIPopupCardDetailGameItemList::Refresh(bool reload) {
    if (reload) {
        mAppliedItemList.Clear();
        mHaveGameItem.Clear();
        Records<GameItemPairData> owned =
            PlayerGameItemData::Instance().GetGameItemPairList(eGameItem_FunctionType::EXP_Card);
        for (const Shared<GameItemPairData>& pair : owned) {
            if (pair && pair->m_GameItem) mHaveGameItem.Add(pair->m_GameItem);
        }
        mHaveGameItem.Sort([](const Shared<CS_GameItemData>& a, const Shared<CS_GameItemData>& b) {
            return a->item_idn > b->item_idn;
        });
    }
    m_ItemScrollView->Refresh(mHaveGameItem.Count());
}

void UIPopupCardDetailGameItemList::OnChangedItemCallback(const UIDraggablePanel2::Items& items) {
    for (const Shared<DP2ListItemBase>& item : items) {
        if (!item->NeedRefresh) continue;
        const Ref<UIPopupCardDetailGameItemListContent> content =
            item->ItemComponent<UIPopupCardDetailGameItemListContent>();
        const Shared<CS_GameItemData> held = mHaveGameItem.AtOr(item->Index());
        if (!content || !held) continue;
        item->NeedRefresh = false;
        content->Setup(held->item_idn, held->item_count, AppliedCount(held->item_idn));
    }
}

Shared<_P_CardExpGameItemUseData> UIPopupCardDetailGameItemList::Applied(int item_idn, bool create) {
    for (const Shared<_P_CardExpGameItemUseData>& applied : mAppliedItemList) {
        if (applied->item_idn == item_idn) return applied;
    }
    if (!create) return nullptr;
    const auto applied = MakeShared<_P_CardExpGameItemUseData>();
    applied->item_idn = item_idn;
    return mAppliedItemList.Add(applied);
}

int UIPopupCardDetailGameItemList::AppliedCount(int item_idn) const {
    for (const Shared<_P_CardExpGameItemUseData>& applied : mAppliedItemList) {
        if (applied->item_idn == item_idn) return applied->used_count;
    }
    return 0;
}

int UIPopupCardDetailGameItemList::GetAddedValue() const {
    float total = 0;
    for (const Shared<_P_CardExpGameItemUseData>& applied : mAppliedItemList) {
        if (applied->used_count > 0)
            total += GameItemInfoManager::Instance().GetBuffValue(applied->item_idn, applied->used_count);
    }
    return ToInt(total);
}

void UIPopupCardDetailGameItemList::PreviewOnInformation(int total_exp) const {
    const Ref<UIPopupCardDetailBodyBase> body = mPOPUP_CardDetail ? mPOPUP_CardDetail->CurrentBody() : nullptr;
    if (const Ref<UIPopupCardDetailInformation> information = As<UIPopupCardDetailInformation>(body))
        information->SimulationLevelByEXP(total_exp);
}

bool UIPopupCardDetailGameItemList::CheckPreApplyAddItem(int delta) const {
    const Shared<CS_CardData> card = CurrentCardData();
    if (!card) {
        AlarmManager::Instance().Show("POPUP_CardDetail_ErrSelectCard");
        return false;
    }
    if (delta < 1 || mGameItemFunctionType != eGameItem_FunctionType::EXP_Card) return true;
    // What is chosen already counts, the item being added not: the step that crosses the cap is allowed.
    if (!PlayerCardData::Instance().IsCardExpAddPossible(card->card_idn, card->exp + GetAddedValue())) {
        AlarmManager::Instance().Show("POPUP_CardDetail_ErrMaxLevel");
        return false;
    }
    return true;
}

namespace {

// The EXP above the card's cap that `total` gives; negative below it, and nothing without a level row.
std::optional<int> OverExp(const CS_CardData& card, int total) {
    const int grade = CardInfoManager::Instance().GetCardGrade(card.card_idn);
    const CardLevelExpInfoManager& levels = CardLevelExpInfoManager::Instance();
    Shared<CardLevelExpPerGrade> row = levels.GetInfoByExp(total, grade);
    if (!row) return std::nullopt;
    const PlayerCardData& cards = PlayerCardData::Instance();
    const int account_level = PlayerData::Instance().AccountLevel();
    int capped = row->Level;
    if (cards.HasCardLevelMaxAccountMax() && account_level < row->Level) {
        capped = account_level;
    } else if (const Shared<CS_CardConfig> config = cards.CardConfig()) {
        capped = std::min<int>(config->card_level_max, row->Level);
    }
    if (capped != row->Level) {
        if (const Shared<CardLevelExpPerGrade> at_cap = levels.GetInfoByLevel(capped, grade)) row = at_cap;
    }
    return total - row->Exp;
}

}  // namespace

bool UIPopupCardDetailGameItemList::OnAddItemCount(int item_idn, int delta) {
    if (!CheckPreApplyAddItem(delta)) return false;
    Applied(item_idn, true)->used_count += delta;
    if (mGameItemFunctionType != eGameItem_FunctionType::EXP_Card) return true;
    const Shared<CS_CardData> card = CurrentCardData();
    const int total = card->exp + GetAddedValue();
    const std::optional<int> over = OverExp(*card, total);
    if (!over) return false;
    mCurrentOverEXP = delta >= 1 ? *over : 0;
    PreviewOnInformation(total);
    m_ItemScrollView->Refresh();
    return !(delta >= 1 && mCurrentOverEXP > 0);
}

void UIPopupCardDetailGameItemList::OnChangeItemCount(int item_idn, int count) {
    Applied(item_idn, true)->used_count = count;
    if (mGameItemFunctionType == eGameItem_FunctionType::EXP_Card) {
        if (const Shared<CS_CardData> card = CurrentCardData()) PreviewOnInformation(card->exp + GetAddedValue());
    }
    m_ItemScrollView->Refresh();
}

void UIPopupCardDetailGameItemList::OnApplyClicked() {
    Sound(eSoundPreload::UI_Button_B);
    CheckApplyItem();
}

void UIPopupCardDetailGameItemList::CheckApplyItem() {
    const Shared<CS_CardData> card = CurrentCardData();
    if (!card) {
        AlarmManager::Instance().Show("POPUP_CardDetail_ErrSelectCard");
        return;
    }
    const bool any =
        std::any_of(mAppliedItemList.begin(), mAppliedItemList.end(),
                    [](const Shared<_P_CardExpGameItemUseData>& applied) { return applied->used_count > 0; });
    if (!any) {
        AlarmManager::Instance().Show("POPUP_CardDetail_ErrSelectItem");
        return;
    }
    // Worked out from the choice as it stands, so that a step back, a typed number or a reset cannot hide waste.
    if (mGameItemFunctionType == eGameItem_FunctionType::EXP_Card) {
        mCurrentOverEXP = OverExp(*card, card->exp + GetAddedValue()).value_or(0);
    }
    if (mCurrentOverEXP < 1) {
        SendUse();
        return;
    }
    POPUP_Message::OpenNoYesPopup(
        false, GlobalData::GetLocalizeText("POPUP_CardDetail_CheckOverEXP", ToText(mCurrentOverEXP, "N0")),
        Bind(this, [this](int button, const ValueList&) {
            if (button == kYes) SendUse();
        }));
}

void UIPopupCardDetailGameItemList::SendUse() {
    const Shared<CS_CardData> card = CurrentCardData();
    if (!card) return;
    mtempOldIncreaseEXP = card->exp;
    mtempOldPrevLevel = card->level;
    C2G_CardExpGameItemUse request;
    request.selected_card_idn = card->card_idn;
    for (const Shared<_P_CardExpGameItemUseData>& applied : mAppliedItemList) {
        if (applied->used_count > 0) request.used_item_list.Add(MakeShared<_P_CardExpGameItemUseData>(*applied));
    }
    Network::Instance().Ask(request, Bind(this, &UIPopupCardDetailGameItemList::G2C_CardExpGameItemUseAckHandler));
}

void UIPopupCardDetailGameItemList::G2C_CardExpGameItemUseAckHandler(const G2C_CardExpGameItemUseAck& /*reply*/) {
    if (!mPOPUP_CardDetail) return;
    mPOPUP_CardDetail->Refresh(true, false);
    Refresh(true);
    const Shared<CS_CardData> card = CurrentCardData();
    if (!card || mGameItemFunctionType != eGameItem_FunctionType::EXP_Card) return;
    const bool level_rose = card->level > mtempOldPrevLevel;
    if (level_rose || mHaveGameItem.IsEmpty())
        mPOPUP_CardDetail->UpdateLeftShowType(CardDetailPopupLink::eLEFT_SHOW_TYPE::Card);
    if (level_rose) {
        AlarmManager::Instance().Show("POPUP_CardDetail_CardLevelUp", static_cast<int16_t>(card->level));
        mPOPUP_CardDetail->StartCardLevelUpEffect();
    } else {
        AlarmManager::Instance().Show("POPUP_CardDetail_CardEXPUp", ToText(card->exp - mtempOldIncreaseEXP, "N0"));
    }
}

void UIPopupCardDetailGameItemList::OnInitClicekd() {
    Sound(eSoundPreload::UI_Button_A);
    mAppliedItemList.Clear();
    if (mPOPUP_CardDetail) mPOPUP_CardDetail->Refresh(false, false);
    Refresh(false);
}

}  // namespace zqd
