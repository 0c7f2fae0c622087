/*
 * Lets the player choose how many of an item to sell, use or open, and sends the request. Init
 * sets the texts by mode, SetupItem loads count, price and effect by item kind, and every change
 * of the count goes through ValueUpdate, which redraws the totals. GetEnableMaxCount gives the
 * upper limit and is asked again right before sending. The popup stays open until the reply
 * arrives, and Finish then reports the result to the opener as a button id. For card experience
 * the property's expand id holds the chosen card, which both the limit and the preview depend on.
 */
#include "screens/inventory/popup_item_sell.h"

#include <cmath>

#include "base/checked.h"
#include "base/format.h"
#include "client/network.h"
#include "client/network_handler.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_rect.h"
#include "net/packets/account.h"
#include "net/packets/card.h"
#include "net/packets/card_data.h"
#include "net/packets/config.h"
#include "net/packets/equipment.h"
#include "net/packets/item.h"
#include "net/packets/reward.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_equip_data.h"
#include "player/player_game_buff_data.h"
#include "player/player_game_item_data.h"
#include "player/player_use_item_data.h"
#include "shell/game_main.h"
#include "shell/popup_account_level_up.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tables/account_level_info.h"
#include "tables/card_info.h"
#include "tables/card_level_exp_info.h"
#include "tables/card_pair_data_info.h"
#include "tables/equipment_info.h"
#include "tables/use_item_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_number_input.h"
#include "ui/requests/card.h"
#include "ui/services/card_picker_roles.h"
#include "ui/tooltips/tooltip_card.h"
#include "ui/tooltips/tooltip_game_item.h"
#include "ui/tooltips/tooltip_use_item.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_have_item_info.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_radio_button.h"

namespace zqd {

ZQD_DESCRIBE(POPUP_ItemSell) {
    ZQD_FIELDS(m_UseItemInfo, m_UnitPriceParent, m_UnitPriceTitle, m_UnitPrice, m_UnitPriceIcon, m_UnitPriceFullText,
               m_SellCountTitle, m_SellCount, m_TotalPriceRoot, m_TotalPrice, m_TotalPriceIcon, m_TotalDescription,
               m_MaxMinButton, m_RadioButtonManager, m_OneButton, m_ButtonTitle, m_TwoButton, m_TwoBtn1Title,
               m_TwoBtn2Title);
    ZQD_HANDLERS(OnClickedIncrease, OnClickedDecrease, OnClickedMax, OnNumberClicked, OnClickedSell, OnClickedTwoBtn_1,
                 OnClickedTwoBtn_2);
}

namespace {

using Mode = eSELLABLE_POPUP_TYPE;
using Kind = eSELLABLE_ITEM_TYPE;
using Func = eGameItem_FunctionType;

void Sound(eSoundPreload sound) {
    SoundManager::Instance().PlayOneShot(sound);
}

// These four functions raise dungeon rewards by a percentage. They share the preview text, the
// stack limit and the icon choice.
bool IsDungeonBuff(Func function) {
    return function == Func::DungeonGold_AddRate || function == Func::DungeonEXP_AddRate ||
           function == Func::DungeonItem_AddRate || function == Func::DungeonCardPiece_AddRate;
}

eGameBuffIconCategory BuffIcon(Func function) {
    switch (function) {
        case Func::DungeonGold_AddRate: return eGameBuffIconCategory::gamebuff_goldup;
        case Func::DungeonEXP_AddRate: return eGameBuffIconCategory::gamebuff_expup;
        case Func::DungeonItem_AddRate: return eGameBuffIconCategory::gamebuff_equipdrop;
        // Called only after IsDungeonBuff has passed, so the default stands for the one function
        // left, the card piece rate.
        default: return eGameBuffIconCategory::gamebuff_cpdrop;
    }
}

std::string GoldText(int64_t gold) {
    return Format("{0:N0}", gold);
}

// Whole uses that cover the experience left; with no whole unit the owned count is the limit.
int CoverCount(int have_count, int64_t remaining, float unit_value) {
    // Nothing left to gain gives a limit of 0, and OnClickedSell then refuses to send any count.
    if (remaining < 1) return 0;
    const int unit = static_cast<int>(std::trunc(unit_value));
    if (unit < 1) return have_count;
    // Rounds up, so the last use may overshoot: 250 left at 100 a use gives (250 + 99) / 100 = 3.
    // With only 2 owned the result is 2. The sum is done in 64 bits, and the minimum with the
    // owned count makes the cast back to int fit.
    const int64_t needed = (remaining + unit - 1) / unit;
    return static_cast<int>(std::min<int64_t>(have_count, needed));
}

}  // namespace

POPUP_ItemSell::CPopupItemSellMemeory& POPUP_ItemSell::PopupItemSellMemory() {
    // One object lives for the whole run of the program, so the step size picked in one popup is
    // still selected in the next.
    static CPopupItemSellMemeory memory;
    return memory;
}

void POPUP_ItemSell::OpenPopup(Mode mode, Kind kind, int item_idn, int expand_idn, delegatePopupCallback closed) {
    const auto request = MakeShared<PopupItemSell_Property>();
    request->m_PopupType = mode;
    request->m_ItemType = kind;
    request->m_ItemIDN = item_idn;
    request->m_ExpandIDN = expand_idn;
    request->m_Callback = std::move(closed);
    PopupManager::Instance().OpenPopup(request);
}

// Opening

void POPUP_ItemSell::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    m_UseItemInfo->Init(mProp->m_ItemType, false, 20, 50);
    m_TotalDescription->SetText({});
    // The single button is the default for every item. SetupItem swaps it for the pair when the
    // item gives card experience, so these lines have to stay before that call.
    m_OneButton->Object().SetActive(true);
    m_TwoButton->Object().SetActive(false);
    m_UnitPriceParent->Object().SetActive(true);
    m_UnitPriceFullText->UpdateText(std::string());
    switch (mProp->m_PopupType) {
        case Mode::Sell:
            m_UnitPriceTitle->SetText("POPUP_ItemSell_UnitPrice");
            m_SellCountTitle->SetText("POPUP_ItemSell_NumSell");
            m_ButtonTitle->SetText("POPUP_ItemSell_Sell");
            m_UnitPriceIcon->SetupRewardIcon(eREWARD_TYPE::Gold, 0);
            m_TotalPriceIcon->SetupRewardIcon(eREWARD_TYPE::Gold, 0);
            m_TotalPriceRoot->Object().SetActive(true);
            break;
        case Mode::Use:
            m_UnitPriceTitle->SetText("POPUP_ItemSell_UnitUse");
            m_SellCountTitle->SetText("POPUP_ItemSell_NumUse");
            m_ButtonTitle->SetText("POPUP_ItemSell_Use");
            m_TotalPriceRoot->Object().SetActive(false);
            break;
        case Mode::Open:
            m_SellCountTitle->SetText("POPUP_ItemSell_NumUse");
            m_ButtonTitle->SetText("POPUP_ItemSell_Open");
            m_UnitPriceParent->Object().SetActive(false);
            m_UnitPriceFullText->SetText("POPUP_ItemSell_UnitOpen");
            m_TotalPriceRoot->Object().SetActive(false);
            break;
    }
    // SetupItem comes before the price text and ValueUpdate, because both read the unit price, the
    // use value and the game item row that it loads.
    SetupItem();
    if (mProp->m_PopupType == Mode::Sell) m_UnitPrice->SetText(GoldText(mUnitItemPrice));
    // The count starts at 1 and the button offers the jump to the maximum, which is the pairing
    // that the other count methods keep up.
    UpdateButtonType(eButtonType::Max);
    ValueUpdate(1);
    m_RadioButtonManager->Init(Bind(this, &POPUP_ItemSell::OnSetupRadioButtonSetupCallback));
    // The buttons have to be set up with their keys before one of them can be selected by the
    // remembered key.
    m_RadioButtonManager->ForceRadioButton(PopupItemSellMemory().LastPickCountKey);
}

// Loads the owned count, the unit price and whether the action is allowed, for each kind from its
// own player data and table. When the row is missing, price and permission keep the values they
// had before.
void POPUP_ItemSell::SetupItem() {
    const int idn = mProp->m_ItemIDN;
    switch (mProp->m_ItemType) {
        case Kind::CardPiece: {
            const auto card = CardInfoManager::Instance().GetInfoByIntKey(idn);
            mHasRow = static_cast<bool>(card);
            m_UseItemInfo->Setup(idn, 0);
            PlayerCardData& cards = PlayerCardData::Instance();
            mHaveCount = cards.GetCardPieceCount(idn);
            if (card) {
                if (const auto config = cards.GetCardPieceConfig(card->Grade)) {
                    mUnitItemPrice = config->sell_price;
                    // A negative price blocks the sale and 0 does not, the same rule the detail
                    // popup follows.
                    mIsEnalbeSell = config->sell_price >= 0;
                }
            }
            return;
        }
        case Kind::Equipment: {
            // A nonzero expand id names one particular piece, so the count is 1 however many of
            // the same equipment the player has. With 0 the whole possession count is offered.
            mHaveCount = mProp->m_ExpandIDN != 0 ? 1 : PlayerEquipData::Instance().GetPossessionCount(idn);
            const auto row = EquipmentInfoManager::Instance().GetInfoByIntKey(idn);
            mHasRow = static_cast<bool>(row);
            if (!row) return;
            m_UseItemInfo->Setup(idn, mProp->m_ExpandIDN);
            mUnitItemPrice = row->GoldPrice;
            mIsEnalbeSell = row->GoldPrice >= 0;
            return;
        }
        case Kind::UseItem: {
            mHaveCount = PlayerUseItemData::Instance().GetUseItemCount(idn);
            const auto row = UseItemInfoManager::Instance().GetInfoByIntKey(idn);
            mHasRow = static_cast<bool>(row);
            if (!row) return;
            m_UseItemInfo->Setup(idn, 0);
            mUnitItemPrice = row->GoldPrice;
            mIsEnalbeSell = row->GoldPrice >= 0;
            return;
        }
        // Game items leave the switch because their setup depends on the mode as well: the same
        // item has a price when sold and an effect when used.
        case Kind::GameItem: break;
        default: return;
    }
    mHaveCount = PlayerGameItemData::Instance().GetItemCount(idn);
    mGameItemInfo = GameItemInfoManager::Instance().GetInfoByIntKey(idn);
    mHasRow = static_cast<bool>(mGameItemInfo);
    if (!mGameItemInfo) return;
    m_UseItemInfo->Setup(idn, 0);
    switch (mProp->m_PopupType) {
        // Opening needs no price, so an item that cannot be sold can still be opened.
        case Mode::Open: mIsEnalbeSell = true; return;
        case Mode::Sell:
            mIsEnalbeSell = mGameItemInfo->GoldPrice >= 0;
            mUnitItemPrice = mGameItemInfo->GoldPrice;
            return;
        case Mode::Use: break;
    }
    mIsEnalbeSell = true;
    // The effect of one use: a percentage for the dungeon functions and an amount of experience
    // for the two experience functions.
    mUnitUseValue = mGameItemInfo->OptionValue;
    const Func function = mGameItemInfo->OptionFunction;
    if (IsDungeonBuff(function)) {
        m_UnitPriceIcon->SetupGameBuffIcon(BuffIcon(function));
        m_UnitPrice->SetText(Format("+{0}%", mUnitUseValue));
    } else if (function == Func::EXP_User || function == Func::EXP_Card) {
        m_UnitPriceIcon->SetupExpIcon();
        // Experience is shown without its fraction, in line with GetEnableMaxCount, which also
        // counts whole points: a value of 150.7 reads 150.
        m_UnitPrice->SetText(Format("{0:N0}", static_cast<int>(std::trunc(mUnitUseValue))));
        // Card experience needs a target, so the single button gives way to two: the first picks
        // the card and the second uses the item.
        if (function == Func::EXP_Card) {
            m_OneButton->Object().SetActive(false);
            m_TwoButton->Object().SetActive(true);
            m_TwoBtn1Title->SetText("POPUP_ItemSell_CardSelect");
            m_TwoBtn2Title->SetText("POPUP_ItemSell_Use");
        }
    }
}

void POPUP_ItemSell::OnSetupRadioButtonSetupCallback(const List<Ref<UIRadioButton>>& buttons) {
    // The index serves as the button's key and as the position in mItemPickCounts. Both hold for 0
    // to 2, so a layout with more buttons leaves the extra ones without a setup here.
    for (int i = 0; i < buttons.Count() && i < 3; ++i)
        buttons[i]->Setup(i, GlobalData::GetLocalizeText("POPUP_ItemSell_ItemPick", mItemPickCounts[i]));
}

void POPUP_ItemSell::Close() {
    // The state is read before the base Close changes it. Only the first call stores the selected
    // step, so a repeated Close cannot overwrite it.
    const bool first = !IsClosed();
    PopupBase::Close();
    if (first) PopupItemSellMemory().LastPickCountKey = m_RadioButtonManager->GetCurrentKey();
}

void POPUP_ItemSell::UnInit() {
    PopupBase::UnInit();
    m_UseItemInfo->UnInit();
}

// The count

eGameItem_FunctionType POPUP_ItemSell::Function() const {
    // Without a game item row the function is None, so the other kinds pass through the function
    // tests without matching one.
    return mGameItemInfo ? mGameItemInfo->OptionFunction : Func::None;
}

int POPUP_ItemSell::CurrentPickCount() const {
    const int key = m_RadioButtonManager->GetCurrentKey();
    // A key outside 0 to 2, as when no button is selected, falls back to the first step instead of
    // reading past the array.
    return mItemPickCounts[key >= 0 && key < 3 ? key : 0];
}

void POPUP_ItemSell::UpdateButtonType(eButtonType type) {
    mCurrentButtonType = type;
    // The caption names what the next press does, not the current state: Max while the count can
    // jump up, Min once it has reached the limit. The text key is built from the enum name, so a
    // renamed value needs a renamed text.
    m_MaxMinButton->SetText("POPUP_ItemSell_" + EnumName(type));
}

void POPUP_ItemSell::OnClickedIncrease() {
    Sound(eSoundPreload::UI_Button_A);
    const int limit = GetEnableMaxCount(mHaveCount);
    // The sum saturates instead of wrapping and is then cut to the limit: 95 plus a step of 10
    // with a limit of 100 gives 100, and the button turns to Min.
    const int count = std::min(SaturatingAdd(mNumToSell, CurrentPickCount()), limit);
    ValueUpdate(count);
    if (count >= limit) UpdateButtonType(eButtonType::Min);
}

void POPUP_ItemSell::OnClickedDecrease() {
    Sound(eSoundPreload::UI_Button_A);
    // The count never drops below 1 here: 12 minus 10 gives 2, and the next press gives 1 and
    // turns the button back to Max.
    const int count = std::max(mNumToSell - CurrentPickCount(), 1);
    ValueUpdate(count);
    if (count <= 1) UpdateButtonType(eButtonType::Max);
}

void POPUP_ItemSell::OnClickedMax() {
    Sound(eSoundPreload::UI_Button_A);
    // The direction is read once up front and used for both the count and the new caption, so the
    // two cannot disagree.
    const bool to_max = mCurrentButtonType == eButtonType::Max;
    ValueUpdate(to_max ? GetEnableMaxCount(mHaveCount) : 1);
    UpdateButtonType(to_max ? eButtonType::Min : eButtonType::Max);
}

void POPUP_ItemSell::OnNumberClicked() {
    Sound(eSoundPreload::UI_Button_B);
    // The limit is fixed when the input opens, and the closing callback compares with this same
    // value.
    const int limit = GetEnableMaxCount(mHaveCount);
    POPUP_NumberInput::OpenPopup(mNumToSell, 1, limit, Bind(this, &POPUP_ItemSell::OnChangeCountCallback),
                                 Bind(this, [this, limit](int button, const ValueList& params) {
                                     // If the input returns no number, the current count is kept.
                                     const int count = params.AtOr(0).GetOr<int>(mNumToSell);
                                     ValueUpdate(count);
                                     if (button != kYes) return;
                                     // Only a confirmed number changes the caption, and only at
                                     // the ends of the range. With a limit of 100, an entry of 40
                                     // leaves Min or Max as it was.
                                     if (count <= 1) {
                                         UpdateButtonType(eButtonType::Max);
                                     } else if (count == limit) {
                                         UpdateButtonType(eButtonType::Min);
                                     }
                                 }));
}

// In 64 bits: the price of a large stack passes what 32 bits hold.
void POPUP_ItemSell::ValueUpdate(int count) {
    mNumToSell = count;
    if (mProp->m_PopupType == Mode::Sell) m_TotalPrice->SetText(GoldText(TotalPrice()));
    if (mProp->m_PopupType == Mode::Use && mGameItemInfo) {
        const Func function = Function();
        PlayerData& account = PlayerData::Instance();
        if (IsDungeonBuff(function)) {
            // The description shows two values: what the chosen count adds, for example 10 percent
            // times 3 = 30, and the buff value that belongs to the uses already running.
            const int used = PlayerGameItemData::Instance().GetUsedItemCount(mProp->m_ItemIDN);
            m_TotalDescription->SetText(GlobalData::GetLocalizeText(
                "POPUP_ItemSell_GameItemDesc_" + EnumName(function), static_cast<double>(mUnitUseValue) * count,
                GameItemInfoManager::GetBuffValue(mGameItemInfo, used)));
        } else if (function == Func::EXP_Card) {
            // For card experience the expand id is a card id. Until a card is chosen the lookup
            // fails and the text asks for one.
            const Shared<CS_CardData> card = PlayerCardData::Instance().GetCard(mProp->m_ExpandIDN);
            const auto row = card ? CardInfoManager::Instance().GetInfoByIntKey(card->card_idn) : nullptr;
            if (!card || !row) {
                m_TotalDescription->SetText(GlobalData::GetLocalizeText("POPUP_ItemSell_GameItemExpNeedCard"));
            } else {
                const int gain = static_cast<int>(std::trunc(static_cast<double>(mUnitUseValue) * count));
                // The new total is built in 64 bits and then cut to the largest 32-bit value for
                // the level lookup, so a big count ends at the top instead of wrapping to a
                // negative number.
                const int64_t exp = card->exp + int64_t{static_cast<int>(std::trunc(mUnitUseValue))} * count;
                const auto level = CardLevelExpInfoManager::Instance().GetInfoByExp(
                    static_cast<int>(std::min<int64_t>(exp, INT32_MAX)), row->Grade);
                const Shared<CS_CardConfig> config = PlayerCardData::Instance().CardConfig();
                std::string level_text = "-";
                if (level) {
                    // Where cards may not pass the account level, the preview stops there:
                    // experience enough for level 34 on an account at level 30 shows 30. Otherwise
                    // the configured card maximum is the bound. A lookup without a result leaves
                    // the dash.
                    const bool capped = config && PlayerCardData::Instance().HasCardLevelMaxAccountMax() &&
                                        level->Level > account.AccountLevel();
                    level_text = std::to_string(
                        capped ? account.AccountLevel()
                               : std::min<int>(config ? config->card_level_max : level->Level, level->Level));
                }
                m_TotalDescription->SetText(GlobalData::GetLocalizeText("POPUP_ItemSell_GameItemDesc_EXP_Card", gain,
                                                                        Tooltip_Card::GetName(row, true), card->level,
                                                                        card->GetLeftLevelExp(), level_text));
            }
        } else if (function == Func::EXP_User) {
            const int gain = static_cast<int>(std::trunc(static_cast<double>(mUnitUseValue) * count));
            const int64_t exp = account.AccountExp() + int64_t{static_cast<int>(std::trunc(mUnitUseValue))} * count;
            // The reached level is looked up from the new total and cut to the account maximum, so
            // experience beyond it does not promise a level that does not exist. Without a
            // matching row a dash is shown.
            const auto row = AccountLevelInfoManager::Instance().GetInfoByExp(exp);
            const int level_max = account.GameConfig() ? account.GameConfig()->account_level_max : 0;
            m_TotalDescription->SetText(GlobalData::GetLocalizeText(
                "POPUP_ItemSell_GameItemDesc_EXP_User", gain, account.AccountLevel(), account.GetLeftExpOnLevelUp(),
                row ? std::to_string(std::min(level_max, row->Level)) : std::string("-")));
        }
    }
    m_SellCount->SetText(std::to_string(count));
}

int POPUP_ItemSell::GetEnableMaxCount(int have_count) const {
    // Selling and opening may take everything owned, as may the other item kinds. Only the use of
    // a game item can have a lower limit.
    if (mProp->m_PopupType != Mode::Use || mProp->m_ItemType != Kind::GameItem || !mGameItemInfo) return have_count;
    const Func function = Function();
    if (IsDungeonBuff(function)) {
        if (!mGameItemInfo->IsEnableStack()) return have_count;
        // Uses already running count against the stack: with a maximum of 5, 3 in use and 10
        // owned, 2 more can be used.
        const int free =
            mGameItemInfo->OptionMaxCount - PlayerGameItemData::Instance().GetUsedItemCount(mProp->m_ItemIDN);
        return std::min(have_count, free);
    }
    PlayerData& account = PlayerData::Instance();
    if (function == Func::EXP_Card) {
        const Shared<CS_CardData> card = PlayerCardData::Instance().GetCard(mProp->m_ExpandIDN);
        const auto row = card ? CardInfoManager::Instance().GetInfoByIntKey(card->card_idn) : nullptr;
        const Shared<CS_CardConfig> config = PlayerCardData::Instance().CardConfig();
        // Without a chosen card there is no experience gap to measure, so the whole owned count
        // stays selectable until one is picked.
        if (!card || !row || !config) return have_count;
        int cap = config->card_level_max;
        int adjust = 0;
        if (PlayerCardData::Instance().HasCardLevelMaxAccountMax() && config->card_level_max > account.AccountLevel()) {
            // With the account level as the cap, the row looked up is that of the account level
            // itself, and the target lies one point below its experience. If that row says 5000
            // and the card has 4200, the gap is 799, and at 300 a use the limit is (799 + 299) /
            // 300 = 3.
            cap = account.AccountLevel() + 1;
            adjust = -1;
        }
        const auto target_row = CardLevelExpInfoManager::Instance().GetInfoByLevel(cap - 1, row->Grade);
        // If there is no row for that level, the target equals the card's own experience, so the
        // gap is 0 and nothing can be used.
        const int64_t target = target_row ? int64_t{target_row->Exp} + adjust : card->exp;
        return CoverCount(have_count, target - card->exp, mUnitUseValue);
    }
    if (function == Func::EXP_User) {
        const int level_max = account.GameConfig() ? account.GameConfig()->account_level_max : 0;
        // The row one below the maximum level gives the target, just as for a card without the
        // account cap. A missing row leaves a gap of 0.
        const auto target_row = AccountLevelInfoManager::Instance().GetInfoByIntKey(level_max - 1);
        const int64_t target = target_row ? target_row->Exp : account.AccountExp();
        return CoverCount(have_count, target - account.AccountExp(), mUnitUseValue);
    }
    return have_count;
}

// Choosing the card for card experience

void POPUP_ItemSell::OnClickedTwoBtn_1() {
    Sound(eSoundPreload::UI_Button_B);
    if (mProp->m_PopupType != Mode::Use || Function() != Func::EXP_Card) return;
    // The former choice is dropped before the picker opens, so leaving it without a pick does not
    // send the item to the earlier card.
    mProp->m_ExpandIDN = 0;
    PlayerCardData& cards = PlayerCardData::Instance();
    Records<CardPairDataInfo> candidates = cards.CreatePairData(false, true);
    // Sorting by grade first puts equal grades next to each other, so the loop below looks up one
    // experience row per grade: grades 1, 1, 2, 3 need three lookups.
    candidates.Sort([](const auto& a, const auto& b) { return a->m_Info->Grade < b->m_Info->Grade; });
    const Shared<CS_CardConfig> config = cards.CardConfig();
    const int account_level = PlayerData::Instance().AccountLevel();
    Records<CardPairDataInfo> kept;
    if (config && cards.HasCardLevelMaxAccountMax() && config->card_level_max > account_level) {
        int grade = 0;
        Shared<CardLevelExpPerGrade> row;
        for (const auto& pair : candidates) {
            // The grade variable starts at 0 to force the first lookup, and afterwards a higher
            // grade triggers the next one.
            if (grade == 0 || pair->m_Info->Grade > grade) {
                grade = pair->m_Info->Grade;
                row = CardLevelExpInfoManager::Instance().GetInfoByLevel(account_level, grade);
            }
            // This is the same target as in GetEnableMaxCount, one point below the row's
            // experience, so a card kept here can still gain at least one point. Cards whose grade
            // has no row are left out.
            if (row && pair->m_Card->exp < row->Exp - 1) kept.Add(pair);
        }
    } else {
        for (const auto& pair : candidates) {
            // Without the account cap only cards at the configured maximum are left out, and
            // without a configuration every candidate stays.
            if (!config || pair->m_Card->level < config->card_level_max) kept.Add(pair);
        }
    }
    // This second sort sets the order the player sees: higher grades first, then higher levels,
    // with the lower card id deciding ties so that the order is the same each time.
    kept.Sort([](const auto& a, const auto& b) {
        if (a->m_Info->Grade != b->m_Info->Grade) return a->m_Info->Grade > b->m_Info->Grade;
        if (a->m_Card->level != b->m_Card->level) return a->m_Card->level > b->m_Card->level;
        return a->m_Card->card_idn < b->m_Card->card_idn;
    });
    const auto request = MakeShared<PopupQuickSelectionProperty>();
    request->m_SelectionType = PopupQuickSelectionProperty::eSelectionType::CardSmall;
    // A single card is picked, because the request has room for one card id only.
    request->m_MultiSelect = false;
    request->m_Title = "POPUP_ItemSell_UseExpCardTitle";
    request->m_BottomMessage = "POPUP_ItemSell_UseExpCardDescription";
    request->m_CardPairList = kept;
    request->m_ShowTabButtonType = PopupQuickSelectionProperty::eShowTabButtonType::ALLGrade;
    request->m_SelectedSmallCallback = Bind(this, &POPUP_ItemSell::OnExpCardSelected);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_ItemSell::OnExpCardSelected(Ref<PopupBase> popup, SmallCardPickerRowRole& row) {
    const int card_idn = row.CardIDN();
    const Shared<CS_CardData> card = PlayerCardData::Instance().GetCard(card_idn);
    if (!card) return;
    // The card is tested again at the moment it is picked. On refusal the method returns before
    // closing the picker, so the player can choose another card.
    if (!PlayerCardData::Instance().IsCardExpAddPossible(card_idn, card->exp))
        return AlarmManager::Instance().Show("POPUP_ItemSell_ErrMaxCardLevel");
    // The card has to be stored before the next line, as both the limit and the preview text look
    // it up from the property.
    mProp->m_ExpandIDN = card_idn;
    // The limit differs from card to card. A count that stood at the old maximum moves to the new
    // card's maximum, and any other count starts again at 1.
    ValueUpdate(mCurrentButtonType == eButtonType::Min ? GetEnableMaxCount(mHaveCount) : 1);
    if (popup) popup->Close();
}

// Sending

// Only a count from 1 to the limit is sent: with nothing owned, or nothing left to gain, the button does nothing.
void POPUP_ItemSell::OnClickedSell() {
    Sound(eSoundPreload::UI_Button_B);
    if (!mIsEnalbeSell) return AlarmManager::Instance().Show("POPUP_ItemSell_ErrDontSell");
    if (mNumToSell < 1 || mNumToSell > GetEnableMaxCount(mHaveCount)) return;
    // The popup closes at the reply: until then the count it shows is what the server holds before the request, and
    // another request from it, held with the first for the sign-in after a lost connection, would ask for more than
    // is left, which the server refuses.
    if (NetworkHandler::Instance()
            .IsAwaited_G2C<G2C_CardPieceSellAck, G2C_EquipmentSellAck, G2C_UseItemSellAck, G2C_GameItemSellAck,
                           G2C_GameItemOpenAck, G2C_GameItemUsedAck>()) {
        return;
    }
    Network& network = Network::Instance();
    const int idn = mProp->m_ItemIDN;
    // Each kind has its own request and reply handler. For the first three the mode plays no part,
    // and the request is a sale.
    switch (mProp->m_ItemType) {
        case Kind::CardPiece: {
            C2G_CardPieceSell request;
            request.cardpiece_idn = idn;
            request.count = mNumToSell;
            return network.Ask(request, Bind(this, &POPUP_ItemSell::G2C_CardPieceSellAckHandler));
        }
        case Kind::Equipment: {
            C2G_EquipmentSell request;
            request.equipment_idn = idn;
            // The expand id tells the server which particular piece is meant; 0 leaves it at the
            // equipment id and the count.
            request.expand_idn = mProp->m_ExpandIDN;
            request.count = mNumToSell;
            return network.Ask(request, Bind(this, &POPUP_ItemSell::G2C_EquipmentSellAckHandler));
        }
        case Kind::UseItem: {
            C2G_UseItemSell request;
            request.useitem_idn = idn;
            request.count = mNumToSell;
            return network.Ask(request, Bind(this, &POPUP_ItemSell::G2C_UseItemSellAckHandler));
        }
        case Kind::GameItem: break;
        default: return;
    }
    if (mProp->m_PopupType == Mode::Open) {
        C2G_GameItemOpen request;
        const auto open = MakeShared<_P_GameItemOpenData>();
        open->item_idn = idn;
        open->count = mNumToSell;
        request.open_list.Add(open);
        return network.Ask(request, Bind(this, &POPUP_ItemSell::G2C_GameItemOpenAckHandler));
    }
    if (mProp->m_PopupType == Mode::Use) {
        // The chosen card has to exist in the player's data, or the item would be used without a
        // target. The other functions need no card.
        if (Function() == Func::EXP_Card && !PlayerCardData::Instance().GetCard(mProp->m_ExpandIDN))
            return AlarmManager::Instance().Show("POPUP_ItemSell_GameItemExpCardError");
        // Keeps the account level as it is before the use. The reply handler compares it with the
        // new level, so this has to happen before the request goes out.
        PlayerData::Instance().UpdatePrevAccountLevelData();
        C2G_GameItemUsed request;
        request.item_idn = idn;
        request.selected_card_idn = mProp->m_ExpandIDN;
        request.used_count = mNumToSell;
        return network.Ask(request, Bind(this, &POPUP_ItemSell::G2C_GameItemUsedAckHandler));
    }
    // Reached for game items in sell mode, since the open and use branches above return.
    C2G_GameItemSell request;
    request.item_idn = idn;
    request.count = mNumToSell;
    network.Ask(request, Bind(this, &POPUP_ItemSell::G2C_GameItemSellAckHandler));
}

// Replies

std::string POPUP_ItemSell::ItemName() const {
    const int idn = mProp->m_ItemIDN;
    switch (mProp->m_ItemType) {
        case Kind::CardPiece: return Tooltip_Card::GetName(idn, false);
        case Kind::Equipment: {
            const auto row = EquipmentInfoManager::Instance().GetInfoByIntKey(idn);
            // A missing row gives an empty name, so the sale message still appears without it.
            return row ? UIColor::GetColorizeEquipString(row->NameKey, row->Grade, 0, true) : std::string();
        }
        case Kind::UseItem: return Tooltip_UseItem::GetName(idn);
        case Kind::GameItem: return GameItemInfo::GetGameItemInfo(idn, GameItemInfo::eGameItemInfoCategory::Name);
        default: return {};
    }
}

void POPUP_ItemSell::Finish(eCLOSE_TYPE result) {
    // The button id is set before Close, so that the opener's callback receives this result and
    // not the default one of a plain close.
    mProp->SetCallbackBtnID(static_cast<int>(result));
    SetDefaultPlaySoundWhenClosed(false);
    Close();
}

void POPUP_ItemSell::OnSold() {
    // The message comes before Finish because it still needs the property, the count and the total
    // price of this popup.
    AlarmManager::Instance().Show("POPUP_ItemSell_Saled", ItemName(), mNumToSell, ToText(TotalPrice()));
    Finish(eCLOSE_TYPE::Saled);
}

// The four sale replies end the same way. Their content is not read here; the arrival of the reply
// alone counts as the sale.
void POPUP_ItemSell::G2C_CardPieceSellAckHandler(const G2C_CardPieceSellAck&) {
    OnSold();
}

void POPUP_ItemSell::G2C_EquipmentSellAckHandler(const G2C_EquipmentSellAck&) {
    OnSold();
}

void POPUP_ItemSell::G2C_UseItemSellAckHandler(const G2C_UseItemSellAck&) {
    OnSold();
}

void POPUP_ItemSell::G2C_GameItemSellAckHandler(const G2C_GameItemSellAck&) {
    OnSold();
}

void POPUP_ItemSell::G2C_GameItemOpenAckHandler(const G2C_GameItemOpenAck& packet) {
    // Rewards are presented first and the popup closes afterwards. Without a reward list it closes
    // at once with the same result.
    if (packet.real_reward_list) {
        StartRoutine(AppearGameItemOpen(packet.real_reward_list, packet.reward_apply_data));
        return;
    }
    Finish(eCLOSE_TYPE::Opened);
}

// The arguments are taken by value so that they outlive the reply packet while the routine waits.
// The opener hears of the opening only after the presentation, so its count update comes last.
Routine POPUP_ItemSell::AppearGameItemOpen(SharedList<Shared<CS_RewardData>> rewards,
                                           Shared<CS_RewardApplyData> applied) {
    co_await PlayerData::Instance().RealRewardProcess(std::move(rewards), std::move(applied), false,
                                                      eREWARD_EFFECT_ID::UI_GetItem);
    Finish(eCLOSE_TYPE::Opened);
}

void POPUP_ItemSell::G2C_GameItemUsedAckHandler(const G2C_GameItemUsedAck& packet) {
    PlayerData& account = PlayerData::Instance();
    const Shared<PlayerData::PrevAccountLevelData> previous = account.GetPrevAccountLevelData();
    // A level-up needs both the new level data in the reply and the snapshot taken before sending;
    // without the snapshot there is no old level to show.
    if (packet.exp_data && packet.exp_data->account_level_data && previous) {
        // Clearing the stored snapshot does not affect the values read below, because the local
        // shared pointer keeps the object alive.
        account.ClearPrevAccountLevelData();
        const CS_AccountLevelData& level = *packet.exp_data->account_level_data;
        // The callback that loads the main page is not bound to this popup, which finishes right
        // after this call, well before the player closes the level-up popup.
        POPUP_AccountLevelUp::OpenPopup(previous->m_AccountLevel, level.account_level, previous->m_AccountNowSP,
                                        level.update_sp_by_levelup, previous->m_AccountMaxSP,
                                        level.update_maxsp_by_levelup, {},
                                        Unowned([] { GameMain::Instance().LoadPage("PAGE_Main"); }));
        return Finish(eCLOSE_TYPE::Used);
    }
    // Experience that went to a card alone gets a message with that card's level. The card id
    // comes from the experience list, or from the list of updated cards when the first is empty.
    if (packet.exp_data && !packet.exp_data->account_level_data && packet.exp_card_only) {
        int card_idn = 0;
        if (packet.exp_data->card_exp_list && !packet.exp_data->card_exp_list->IsEmpty()) {
            card_idn = packet.exp_data->card_exp_list->First()->card_idn;
        } else if (packet.exp_data->update_card_list && !packet.exp_data->update_card_list->IsEmpty()) {
            card_idn = packet.exp_data->update_card_list->First()->card_idn;
        }
        // If neither list named a card, the id is still 0; when no card is found the message is
        // skipped, but the popup finishes as used all the same.
        if (const Shared<CS_CardData> card = PlayerCardData::Instance().GetCard(card_idn)) {
            AlarmManager::Instance().Show("POPUP_ItemSell_Used_EXP_Card", Tooltip_Card::GetName(card_idn, false),
                                          card->level, card->exp);
        }
        return Finish(eCLOSE_TYPE::Used);
    }
    // Everything else, such as a dungeon buff or account experience without a level-up, ends with
    // a plain message that names the item from the reply.
    AlarmManager::Instance().Show("POPUP_ItemSell_UsedGameItem", Tooltip_GameItem::GetName(packet.item_idn));
    Finish(eCLOSE_TYPE::Used);
}

}  // namespace zqd
