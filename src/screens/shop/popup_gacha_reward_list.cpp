/*
 * Shows what a reward source can give as a scrolling list with an icon and a coloured line of text
 * in each row. Init takes the source, a reward type and a value, from the request. Begin then
 * fills mServerRewardList from the player's stored list, or asks the server and lets the ack
 * handler fill it. After either fill, Refresh gives the scroll panel the new count, and
 * ChangeItems writes the rows from the list.
 */
#include "screens/shop/popup_gacha_reward_list.h"

#include "base/format.h"
#include "base/shared_list.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/currency.h"
#include "player/player_data.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tables/card_info.h"
#include "tables/equipment_info.h"
#include "tables/game_item_info.h"
#include "tables/use_item_info.h"
#include "ui/framework/popup_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_reward_list_item.h"

namespace zqd {

ZQD_DESCRIBE(UIPopupGachaRewardListContent) {
    ZQD_FIELDS(m_Reward, m_RewardText);
}

ZQD_DESCRIBE(POPUP_GachaRewardList) {
    ZQD_FIELDS(m_Title, m_Description, m_GachaRewardListScrollView);
}

// A row

void UIPopupGachaRewardListContent::Init() {
    m_Reward->Init(nullptr);
}

void UIPopupGachaRewardListContent::UnInit() {
    m_Reward->UnInit();
}

// Returns the colour code first and the name second. The meaning of value depends on the type: for
// some it is a grade, for others the key of a table row. A key without a row gives an empty pair.
std::pair<std::string, std::string> UIPopupGachaRewardListContent::ColorAndName(eREWARD_TYPE type, int value) {
    using T = eREWARD_TYPE;
    const auto text = [](std::string_view key) { return GlobalData::GetLocalizeText(key); };
    const std::string beige = UIColor::GetPresetColorString(UIColor::eCOLOR_PRE_SET::BeigeWeak);
    switch (type) {
        // Here value is the grade itself, so no table is read, unlike EquipmentIDN below, where
        // the grade comes from the row.
        case T::EquipmentGR:
            return {UIColor::GetEquipGradeColorCode(value), GlobalData::GetRewardNameText(type, false, value)};
        case T::EquipmentIDN: {
            const auto row = EquipmentInfoManager::Instance().GetInfoByIntKey(value);
            if (!row) return {};
            return {UIColor::GetCardGradeColorText(row->Grade), text(row->NameKey)};
        }
        case T::CardPieceGrade:
        case T::CardGrade:
            return {UIColor::GetCardGradeColorText(value), GlobalData::GetRewardNameText(type, false, value)};
        case T::CardPieceIDN:
        case T::CardIDN: {
            const auto row = CardInfoManager::Instance().GetInfoByIntKey(value);
            if (!row) return {};
            // The name carries its grade in brackets. For a row of grade 5 the second text is read
            // under COMMON_CardGrade_5, and the result is the card's name followed by that text in
            // parentheses.
            return {UIColor::GetCardGradeColorText(row->Grade),
                    Format("{0}({1})", text(row->NameKey), text(Format("COMMON_CardGrade_{0}", row->Grade)))};
        }
        case T::GachaIDN:
        case T::MileagePoint:
            // The colour code itself is read from the localized texts, so editing that text
            // recolours these rewards without a code change.
            return {text("POPUP_GachaRewardList_PointColor"), GlobalData::GetRewardNameText(type, false, value)};
        case T::UseItem: {
            const auto row = UseItemInfoManager::Instance().GetInfoByIntKey(value);
            if (!row) return {};
            return {beige, text(row->NameKey)};
        }
        case T::GiftBox: return {beige, GlobalData::GetRewardNameText(type, false, value)};
        case T::GameItem: {
            // The row is fetched just to check that the item exists; the name comes from
            // GetRewardNameText.
            const auto row = GameItemInfoManager::Instance().GetInfoByIntKey(value);
            if (!row) return {};
            return {beige, GlobalData::GetRewardNameText(type, false, value)};
        }
        default: break;
    }
    // Types without a case of their own arrive here and are named by type alone, with -1 in place
    // of the value. Numbers 1 to 24 are accepted, both ends included; 0 or 25 gives an empty pair.
    // A new type above 24 needs its own case or a higher bound.
    const int number = static_cast<int>(type);
    if (number < 1 || number > 24) return {};
    return {text("POPUP_GachaRewardList_PointColor"), GlobalData::GetRewardNameText(type, false, -1)};
}

void UIPopupGachaRewardListContent::Setup(const Shared<CS_ServerRewardData>& reward) {
    m_Reward->Setup(reward->reward_type, reward->reward_value, 0);
    const auto [color, name] = ColorAndName(reward->reward_type, reward->reward_value);
    // Equal bounds mean a fixed count: 3 to 3 is Fix, 1 to 5 is Random. The kind becomes part of
    // the text key, so a reward type needs a text for each kind it can come in. Both bounds are
    // passed either way.
    const RewardCountType count =
        reward->reward_count_min == reward->reward_count_max ? RewardCountType::Fix : RewardCountType::Random;
    const std::string key = Format("POPUP_GachaRewardList_{0}_{1}", reward->reward_type, count);
    const std::string line = GlobalData::GetLocalizeText(key, name, reward->reward_count_min, reward->reward_count_max);
    // The colour code in brackets opens the colour, and [-] closes it after the line.
    m_RewardText->SetText(Format("[{0}]{1}[-]", color, line));
}

// The popup

void POPUP_GachaRewardList::OpenPopup(eREWARD_TYPE reward_type, int reward_value, std::string title,
                                      delegatePopupCallback callback) {
    const auto request = MakeShared<PopupGachaRewardListProperty>();
    request->m_RewardType = reward_type;
    request->m_RewardValue = reward_value;
    request->m_Title = std::move(title);
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_GachaRewardList::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    // Set before the base Init receives the property, so that the base already finds the animation
    // turned off.
    property->m_AnimationType = ePOPUP_ANIMATION_TYPE::None;
    PopupBase::Init(addedPanelDepth, property);
    mServerRewardList.Clear();
    m_Title->SetText(mProp->m_Title);
    // The general description stands unless the source is a game item of one of the two types
    // below. An item without a table row keeps it too.
    m_Description->SetText("POPUP_GachaRewardList_Description");
    mRewardType = mProp->m_RewardType;
    mRewardValue = mProp->m_RewardValue;
    if (mRewardType == eREWARD_TYPE::GameItem) {
        if (const auto item = GameItemInfoManager::Instance().GetInfoByIntKey(mRewardValue)) {
            if (item->ItemType == eGameItemType::GiftSelect) {
                m_Description->SetText("POPUP_GachaRewardList_DescriptionGiftSelect");
            } else if (item->ItemType == eGameItemType::Openable) {
                m_Description->SetText("POPUP_GachaRewardList_DescriptionOpenable");
            }
        }
    }
    m_GachaRewardListScrollView->Init(0, Bind(this, &POPUP_GachaRewardList::InitItems),
                                      Bind(this, &POPUP_GachaRewardList::UnInitItems),
                                      Bind(this, &POPUP_GachaRewardList::ChangeItems));
}

void POPUP_GachaRewardList::PostInit() {
    PopupBase::PostInit();
    // Init has cleared the list, so the panel starts without rows unless something has filled it
    // since.
    m_GachaRewardListScrollView->Refresh(mServerRewardList.Count());
}

void POPUP_GachaRewardList::Begin() {
    PopupBase::Begin();
    mServerRewardList.Clear();
    const auto cached = PlayerData::Instance().GetServerRewardDataList(mRewardType, mRewardValue);
    // An empty stored list counts as a miss, the same as none at all, and leads to a new request.
    if (cached && !cached->IsEmpty()) {
        mServerRewardList = *cached;
        m_GachaRewardListScrollView->Refresh(mServerRewardList.Count());
        return;
    }
    C2G_ServerRewardListGet request;
    request.reward_type = mRewardType;
    request.reward_value = mRewardValue;
    // The answer arrives later. Until then the list stays empty, and the handler has to refresh
    // the panel itself.
    Network::Instance().Ask(request, Bind(this, &POPUP_GachaRewardList::G2C_ServerRewardListGetAckHandler));
}

// Replaces the whole list and shows it. It does not itself write to PlayerData, where Begin looks
// first.
void POPUP_GachaRewardList::G2C_ServerRewardListGetAckHandler(const G2C_ServerRewardListGetAck& packet) {
    mServerRewardList = OrEmpty(packet.reward_list);
    m_GachaRewardListScrollView->Refresh(mServerRewardList.Count());
}

void POPUP_GachaRewardList::InitItems(const Items& items) {
    for (const auto& item : items) item->ItemComponent<UIPopupGachaRewardListContent>()->Init();
}

void POPUP_GachaRewardList::UnInitItems(const Items& items) {
    for (const auto& item : items) item->ItemComponent<UIPopupGachaRewardListContent>()->UnInit();
}

void POPUP_GachaRewardList::ChangeItems(const Items& items) {
    FillRows<UIPopupGachaRewardListContent>(
        items, mServerRewardList, [](UIPopupGachaRewardListContent& row, const auto& reward) { row.Setup(reward); });
}

void POPUP_GachaRewardList::UnInit() {
    // The rows go before the base is torn down, while the popup that their callbacks are bound to
    // is still set up.
    m_GachaRewardListScrollView->ItemDestroy();
    PopupBase::UnInit();
}

}  // namespace zqd
