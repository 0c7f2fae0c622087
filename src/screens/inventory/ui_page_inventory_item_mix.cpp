/*
 * Runs the item mix tab: it lists the open categories, draws the recipes of the selected one and
 * carries a mix from the click to the shown reward. The first show asks the server for the event
 * data, and the reply builds the category list and selects one; the selection leads to Refresh,
 * whose list callbacks fill the rows. A row only hands its recipe id back to the tab, which checks
 * the materials, may ask for confirmation, sends the request and plays the effect on the reply.
 * The selected category id steers what is drawn, and mTimeCheck switches the once-a-second work in
 * OnLateUpdate, so steps that wait for the server turn it off and the reply handlers turn it on
 * again.
 */
#include "screens/inventory/ui_page_inventory_item_mix.h"

#include <utility>

#include "base/text.h"
#include "battle/game_calculator.h"
#include "client/network.h"
#include "client/network_handler.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/config.h"
#include "net/packets/item.h"
#include "net/packets/reward.h"
#include "player/player_data.h"
#include "player/player_guild_data.h"
#include "player/player_item_mix_data.h"
#include "player/player_use_item_data.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "system/save/save_data.h"
#include "system/save/save_user_data.h"
#include "tables/game_item_info.h"
#include "tables/info_static.h"
#include "ui/alarm_manager.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/requests/common.h"
#include "ui/requests/shop.h"
#include "ui/tooltips/tooltip_dynamic_text_property.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_disable.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_reward_list_item.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIInventoryItemMixCategoryContent) {
    ZQD_FIELDS(m_Frame, m_CategoryIcon, m_CategoryName);
    ZQD_HANDLERS(OnClick);
}

ZQD_DESCRIBE(UIInventoryItemMixDataContent) {
    ZQD_FIELDS(m_MixMaterial, m_MixMaterialCountLabel, m_MixRewardItem, m_MultiRewardCover, m_TryCountText,
               m_ItemMixRunDisable, m_EffectParent);
    ZQD_HANDLERS(OnRunItemMixClicked, OnMultiRewardCoverClicked);
}

ZQD_DESCRIBE(UIPageInventoryItemMix) {
    ZQD_FIELDS(m_Root, m_EffectPanel, m_CategoryScrollView, m_DeActivedItemMixWidget, m_ItemMixDataScrollView,
               m_DeSelectedCategoryWidget, m_ItemMixLeftTimeText, m_MixRewardTarget);
    ZQD_OPTIONAL_FIELDS(m_ItemMixTooltipPosition);
    ZQD_HANDLERS(OnItemMixTooltipClicked);
}

namespace {

using Category = ItemMixInfo::eItemMixItemInfoCategory;

void Sound(eSoundPreload sound) {
    SoundManager::Instance().PlayOneShot(sound);
}

DateTime Now() {
    return HalvTime::REAL_TIME();
}

}  // namespace

// A category

void UIInventoryItemMixCategoryContent::Setup(int category_idn, bool is_selected) {
    mCategoryIDN = category_idn;
    m_Frame->SetActiveIndex(is_selected ? 1 : 0);
    m_CategoryIcon->Setup("icon_itemmix_" + ItemMixInfo::GetItemMixInfo(category_idn, Category::IconID));
    m_CategoryName->SetText(ItemMixInfo::GetItemMixInfo(category_idn, Category::Name));
}

void UIInventoryItemMixCategoryContent::OnClick() {
    Sound(eSoundPreload::UI_Button_A);
    // The click is not forced, so a press on the category already selected ends in
    // OnSelectCategory without resetting the scroll position.
    mUIPageInventoryItemMix->OnSelectCategory(mCategoryIDN, false);
}

// A recipe

void UIInventoryItemMixDataContent::Init(const Ref<UIPageInventoryItemMix>& tab) {
    mUIPageInventoryItemMix = tab;
    for (const auto& slot : m_MixMaterial) slot->Init(nullptr);
    m_MixRewardItem->Init(nullptr);
    m_MixRewardItem->SetIsIconOnly(true);
}

void UIInventoryItemMixDataContent::UnInit() {
    for (const auto& slot : m_MixMaterial) slot->Init(nullptr);
    m_MixRewardItem->Init(nullptr);
}

// A reward kind counts as points when GameCalculator maps it to a point type; such materials get a
// tooltip with the held amount.
bool UIInventoryItemMixDataContent::IsPointType(eREWARD_TYPE type) {
    return GameCalculator::Reward2Point(type) != ePOINT_TYPE::None;
}

// Decides which wording the try count gets, since Setup builds its text key from the name of this
// value. A daily reset gives Daily whatever CountMax is; without a reset, CountMax 3 gives Consume
// and CountMax 0 gives Always. Other reset kinds also read as Always.
UIInventoryItemMixDataContent::eMixTryType UIInventoryItemMixDataContent::TryTypeOf(const ItemMixInfo& mixinfo) {
    switch (mixinfo.CountResetType) {
        case eItemMixCountResetType::Daily: return eMixTryType::Daily;
        case eItemMixCountResetType::None: return mixinfo.CountMax >= 1 ? eMixTryType::Consume : eMixTryType::Always;
        default: return eMixTryType::Always;
    }
}

// A recipe of more items than places shows as many as there are places.
void UIInventoryItemMixDataContent::Setup(const Shared<ItemMixInfo>& mixinfo, int try_count, bool is_enable) {
    mItemMixIDN = mixinfo->IDN;
    // A row is filled again for other recipes as the list changes, so the details target is
    // cleared first. Without this, a recipe with a plain reward would keep the box of the recipe
    // drawn before it; a value of 0 makes OnMultiRewardCoverClicked do nothing.
    mMultiRewardType = eREWARD_TYPE::None;
    mMultiRewardValue = 0;
    PlayerData& account = PlayerData::Instance();
    // The loop runs over the places and not over the materials, so leftovers of a longer recipe
    // are wiped. With five places and three materials, places 0 to 2 are filled and 3 and 4 are
    // emptied. A place may have no count label, which is why the label is tested before use.
    for (int k = 0; k < m_MixMaterial.Count(); ++k) {
        const Ref<UILabel> label = m_MixMaterialCountLabel.AtOr(k);
        if (k >= mixinfo->ReqItemList.Count()) {
            if (label) label->SetAlpha(0);
            m_MixMaterial[k]->SetupEmpty();
            continue;
        }
        const ItemMixInfo::MixReqItem& req = mixinfo->ReqItemList[k];
        const bool point = IsPointType(req.ReqItemType);
        // Points hand their amount to the slot while other materials hand 0; the label below
        // writes the required count for both.
        m_MixMaterial[k]->Setup(req.ReqItemType, req.ReqItemValue, point ? req.ReqItemCount : 0);
        if (point)
            m_MixMaterial[k]->SetTooltipCallback(Bind(this, &UIInventoryItemMixDataContent::OnPointTooltipCallback));
        if (!label) continue;
        label->SetAlpha(1);
        label->SetText(std::to_string(req.ReqItemCount));
        // Colour is the only effect of a shortage here: with 5 required, holding 5 gives white and
        // holding 4 gives red. The run button depends on is_enable alone, and the shortage itself
        // is dealt with when the mix is started.
        const bool held = account.GetHaveItemCount(req.ReqItemType, req.ReqItemValue, 0) >= req.ReqItemCount;
        label->SetColor(UIColor::GetPresetColor(held ? UIColor::eCOLOR_PRE_SET::White : UIColor::eCOLOR_PRE_SET::Red));
    }
    m_MixRewardItem->Setup(mixinfo->RewardType, mixinfo->RewardValue, mixinfo->RewardCount);
    // The cover marks a reward whose possible contents can be opened as a list. It needs
    // RewardDetailView and a gacha, a gift box, or a game item that the table knows as Openable or
    // GiftSelect; a game item missing from the table stays uncovered.
    bool covered = false;
    const eREWARD_TYPE type = mixinfo->RewardType;
    if ((type == eREWARD_TYPE::GachaIDN || type == eREWARD_TYPE::GiftBox || type == eREWARD_TYPE::GameItem) &&
        mixinfo->RewardDetailView) {
        covered = type != eREWARD_TYPE::GameItem;
        if (!covered) {
            const auto box = GameItemInfoManager::Instance().GetInfoByIntKey(mixinfo->RewardValue);
            covered = box && (box->ItemType == eGameItemType::Openable || box->ItemType == eGameItemType::GiftSelect);
        }
    }
    if (covered) {
        mMultiRewardType = type;
        mMultiRewardValue = mixinfo->RewardValue;
        m_MixRewardItem->HideRewardValue(true);
        m_MultiRewardCover->SetAlpha(1);
    } else {
        if (PlayerItemMixData::Instance().ShowRewardName()) {
            m_MixRewardItem->HideRewardValue(false);
        } else {
            m_MixRewardItem->SetRewardCountOnly();
        }
        m_MultiRewardCover->SetAlpha(0);
    }
    // Example: a daily recipe with CountMax 5 and two mixes done uses the key ending in "Daily"
    // with 3 as its argument, and the key ending in "Daily_Disable" without an argument once it
    // can't be mixed. The clamp keeps a recipe with CountMax 0 from showing a negative number
    // after it has been mixed.
    const std::string try_type = EnumName(TryTypeOf(*mixinfo));
    if (is_enable) {
        m_TryCountText->SetText("PAGE_Inventory_TryType_" + try_type, {std::max(0, mixinfo->CountMax - try_count)});
    } else {
        m_TryCountText->SetText("PAGE_Inventory_TryType_" + try_type + "_Disable");
    }
    m_ItemMixRunDisable->SetDisable(!is_enable);
}

void UIInventoryItemMixDataContent::OnRunItemMixClicked() {
    Sound(eSoundPreload::UI_Button_B);
    mUIPageInventoryItemMix->OnItemMixExcute(mItemMixIDN);
}

void UIInventoryItemMixDataContent::OnMultiRewardCoverClicked() {
    Sound(eSoundPreload::UI_Button_B);
    // Setup leaves the value at 0 for a reward that is not covered, so such a press ends here
    // before a request is built.
    if (mMultiRewardValue < 1) return;
    const auto request = MakeShared<PopupGachaRewardListProperty>();
    switch (mMultiRewardType) {
        case eREWARD_TYPE::GameItem: {
            const auto box = GameItemInfoManager::Instance().GetInfoByIntKey(mMultiRewardValue);
            // Repeats the test that Setup used for the cover, because the two fields read below
            // describe contents only for these two item types.
            if (!box || (box->ItemType != eGameItemType::Openable && box->ItemType != eGameItemType::GiftSelect))
                return;
            // For a game item the popup is asked for what the box yields, taken from the item's
            // own reward kind and option value, while the title stays the name of the box. Gift
            // boxes and gachas are passed on under their own id instead.
            request->m_RewardType = box->RewardType;
            request->m_RewardValue = static_cast<int>(box->OptionValue);
            request->m_Title =
                GameItemInfo::GetGameItemInfo(mMultiRewardValue, GameItemInfo::eGameItemInfoCategory::Name);
            break;
        }
        case eREWARD_TYPE::GiftBox:
            request->m_RewardType = eREWARD_TYPE::GiftBox;
            request->m_RewardValue = mMultiRewardValue;
            request->m_Title = InfoStatic::GetGiftBoxInfo(mMultiRewardValue, InfoStatic::eGiftBoxCategory::Name);
            break;
        case eREWARD_TYPE::GachaIDN:
            request->m_RewardType = eREWARD_TYPE::GachaIDN;
            request->m_RewardValue = mMultiRewardValue;
            request->m_Title = InfoStatic::GetGachaInfo(mMultiRewardValue, InfoStatic::eGachaInfoCategory::Name);
            break;
        default: return;
    }
    PopupManager::Instance().OpenPopup(request);
}

void UIInventoryItemMixDataContent::OnPointTooltipCallback(Ref<UIWidget> pressed, Shared<CS_RewardData> reward) {
    // The callback is set on point materials, and the kind is tested again here, so a slot that
    // now holds something else opens no tooltip.
    if (!reward || !IsPointType(reward->reward_type)) return;
    Sound(eSoundPreload::UI_ToolTip);
    const int held = PlayerData::Instance().GetHaveItemCount(reward->reward_type, reward->reward_value, 0);
    std::string text =
        GlobalData::GetLocalizeText("PAGE_Inventory_ItemMixMaterialPoint", GlobalData::GetRewardText(reward, true),
                                    GlobalData::GetRewardText(reward->reward_type, reward->reward_value, held, true));
    // The replacement works on the finished text, after the translation and both amounts have been
    // put together, so a question mark in the translation is open to it as well.
    text = Replace(text, "?", "0");
    const auto property = TooltipProperty::POP<TooltipDynamicTextProperty>();
    property->SetCharacterSpacing(0, 17);
    property->Setup(pressed, {text});
    TooltipManager::Instance().Open(property);
}

// The tab

// The lists are there only once the tab has its content, which it may take at its first show: until then nothing reads
// them, and they are set up as it comes.
void UIPageInventoryItemMix::Init(const Ref<PAGE_Inventory>& page) {
    UIPageInventoryTabBody::Init(page);
    mTimeCheck = false;
    if (Object().IsBuilt()) InitLists();
}

// Both start empty.
void UIPageInventoryItemMix::InitLists() {
    // Init and Begin can both lead here; the flag lets Begin skip lists that Init has already set
    // up and tells UnInit whether there are lists to destroy.
    mListsInitialised = true;
    m_CategoryScrollView->Init(0,
                               Bind(this,
                                    [this](const Items& items) {
                                        // Each category row receives the tab before it is filled,
                                        // because its OnClick calls straight into that pointer.
                                        for (const auto& item : items)
                                            item->ItemComponent<UIInventoryItemMixCategoryContent>()->Init(this);
                                    }),
                               {}, Bind(this, &UIPageInventoryItemMix::OnChangeCategoryCallback));
    InitRowList<UIInventoryItemMixDataContent>(*m_ItemMixDataScrollView, this, 0,
                                               Bind(this, &UIPageInventoryItemMix::OnChangeItemMixDataCallback));
}

void UIPageInventoryItemMix::UnInit() {
    mTimeCheck = false;
    // Taking and clearing the flag in one step makes a second UnInit stop here, as does one on a
    // tab that never got its content.
    if (!std::exchange(mListsInitialised, false)) return;
    m_CategoryScrollView->ItemDestroy();
    m_ItemMixDataScrollView->ItemDestroy();
    // The lists can exist without the tab ever having been shown. The effect, the reward target
    // and the sounds are acquired in Begin, so they are released only if it ran.
    if (!mIsBeginRun) return;
    if (const Ref<FxParticleCamera> camera = FxParticleCamera::Find()) camera->DestroyEffect(ITEM_MIX_EFFECT_ID);
    m_MixRewardTarget->UnInit();
    SoundManager::Instance().Unload<eSound>();
}

void UIPageInventoryItemMix::Begin() {
    // Covers a tab whose content was not yet built at Init. The lists must exist before the
    // request below is answered, since the reply refreshes them.
    if (!mListsInitialised) InitLists();
    UIPageInventoryTabBody::Begin();
    SoundManager::Instance().Load<eSound>();
    // The effect is drawn one step above the starting render queue of its panel; PlayItemMixEffect
    // sets the same offset again before playing.
    if (const Ref<FxParticleCamera> camera = FxParticleCamera::Find())
        camera->LoadEffectImmediate(ITEM_MIX_EFFECT_ID, m_EffectPanel->StartingRenderQueue() + 1);
    mTimeCheck = false;
    // Undoes the request that Show made just before calling the base class. On the first show the
    // check therefore stays off until the event reply arrives and switches it on with a category
    // selected.
    mNeedTimeChekOn = false;
    m_MixRewardTarget->Init(nullptr);
    RequestEvents(PlayerItemMixData::Instance().IsNeedUpdateMixEventData());
}

// Every show but the first starts the check at once, and draws the holdings anew.
void UIPageInventoryItemMix::Show() {
    // Must be set before the base Show, because Begin runs inside it on the first show and clears
    // the flag. Set afterwards, the check would start before the categories are known.
    mNeedTimeChekOn = true;
    const bool first = !mIsBeginRun;
    UIPageInventoryTabBody::Show();
    if (mNeedTimeChekOn) mTimeCheck = true;
    m_MixRewardTarget->m_RewardRoot->SetAlpha(0);
    m_Root->SetAlpha(1);
    // The first show needs no redraw here: Begin has sent the event request, and its reply ends in
    // Refresh.
    if (!first) Refresh();
}

void UIPageInventoryItemMix::Hide() {
    m_Root->SetAlpha(0);
    mTimeCheck = false;
    UIPageInventoryTabBody::Hide();
}

void UIPageInventoryItemMix::RequestEvents(bool need_forced) {
    C2G_ItemMixEventGet request;
    request.need_forced = need_forced;
    Network::Instance().Ask(request, Bind(this, &UIPageInventoryItemMix::G2C_ItemMixEventGetAckHandler));
}

// Puts running events ahead of the permanent categories. An event counts from its begin time up to
// but not including its end: one from 10:00 to 12:00 is listed at 10:00 and gone at 12:00. Two
// events of the same category give one entry, and an event whose category the table does not know
// as an event category is left out.
List<int> UIPageInventoryItemMix::CollectCategories(DateTime now) {
    const ItemMixInfoManager& table = ItemMixInfoManager::Instance();
    const List<int> event_categories = table.GetCategoryIDNs(eItemMixCategoryType::Event);
    List<int> categories;
    for (const auto& event : OrEmpty(PlayerItemMixData::Instance().ItemMixEventDataList())) {
        const bool running = event->begin_time <= now && now < event->end_time;
        if (running && event_categories.Contains(event->mix_category_idn) &&
            !categories.Contains(event->mix_category_idn))
            categories.Add(event->mix_category_idn);
    }
    categories.AddRange(table.GetCategoryIDNs(eItemMixCategoryType::None));
    return categories;
}

void UIPageInventoryItemMix::G2C_ItemMixEventGetAckHandler(const G2C_ItemMixEventGetAck&) {
    mTimeCheck = true;
    // Makes the next OnLateUpdate write the remaining time at once instead of waiting for a full
    // second to add up.
    mTimeCheckForceUpdate = true;
    mCategoryIDNList = CollectCategories(Now());
    // A category id of 1 or more held by the page takes precedence over the one selected in the
    // tab.
    const int preselected = mPAGE_Inventory ? mPAGE_Inventory->tmpCustomSelectedIdn() : 0;
    if (preselected >= 1) mCurrentSelectCategoryIDN = preselected;
    // Keeps the selection when it is still open and otherwise falls back to the first entry, as
    // after an event has ended: with 7 selected and the list now 3, 5, category 3 is selected. The
    // selections made here are forced, because the id is already stored and an unforced call would
    // return without drawing.
    if (mCurrentSelectCategoryIDN >= 1) {
        if (mCategoryIDNList.Contains(mCurrentSelectCategoryIDN))
            return OnSelectCategory(mCurrentSelectCategoryIDN, true);
        mCurrentSelectCategoryIDN = 0;
        return SelectFirstCategory();
    }
    if (mCurrentSelectCategoryIDN == 0) return SelectFirstCategory();
    OnSelectCategory(mCurrentSelectCategoryIDN, true);
}

void UIPageInventoryItemMix::SelectFirstCategory() {
    // With nothing open the id becomes 0, which Refresh shows as an empty recipe list with the
    // notice that no category is selected.
    if (mCategoryIDNList.IsEmpty()) return OnSelectCategory(0, true);
    mCurrentSelectCategoryIDN = mCategoryIDNList[0];
    OnSelectCategory(mCurrentSelectCategoryIDN, true);
}

void UIPageInventoryItemMix::OnSelectCategory(int category_idn, bool is_force) {
    if (!is_force && category_idn == mCurrentSelectCategoryIDN) return;
    mCurrentSelectCategoryIDN = category_idn;
    // Kept with the selection so that OnLateUpdate can count down without looking the event up
    // again; DateTime::MaxValue stands for a category without an end and hides the countdown.
    mCurrentSelectCategoryEndTime = PlayerItemMixData::Instance().GetItemMixEventEndTime(category_idn);
    m_ItemMixDataScrollView->ResetPosition();
    mTimeCheckForceUpdate = true;
    Refresh();
}

void UIPageInventoryItemMix::Refresh() {
    // Both lists have to be final before the scroll views are refreshed at the end, since the
    // change callbacks fill the rows from them. The category list is left as the last event reply
    // made it, so an event that ends meanwhile stays listed until the next reply.
    mMixDataList = mCurrentSelectCategoryIDN >= 1
                       ? ItemMixInfoManager::Instance().GetListByCategory(mCurrentSelectCategoryIDN)
                       : List<Shared<ItemMixInfo>>();
    mMixDataList.Sort([](const auto& a, const auto& b) { return a->ListOrder < b->ListOrder; });
    m_DeActivedItemMixWidget->SetAlpha(mCategoryIDNList.IsEmpty() ? 1 : 0);
    m_DeSelectedCategoryWidget->SetAlpha(mCurrentSelectCategoryIDN < 1 ? 1 : 0);
    m_CategoryScrollView->Refresh(mCategoryIDNList.Count());
    m_ItemMixDataScrollView->Refresh(mMixDataList.Count());
}

void UIPageInventoryItemMix::OnChangeCategoryCallback(const Items& items) {
    FillRows<UIInventoryItemMixCategoryContent>(items, mCategoryIDNList,
                                                [this](UIInventoryItemMixCategoryContent& row, int category) {
                                                    row.Setup(category, category == mCurrentSelectCategoryIDN);
                                                });
}

void UIPageInventoryItemMix::OnChangeItemMixDataCallback(const Items& items) {
    // One time is taken for the whole batch, so rows filled together are judged at the same
    // moment.
    const DateTime now = Now();
    FillRows<UIInventoryItemMixDataContent>(
        items, mMixDataList, [&](UIInventoryItemMixDataContent& row, const Shared<ItemMixInfo>& recipe) {
            // IsEnableMix writes the number of mixes already made into this variable, and Setup
            // subtracts it from the recipe's maximum.
            int mixed = 0;
            const bool enabled = PlayerItemMixData::Instance().IsEnableMix(recipe->IDN, mixed, now);
            row.Setup(recipe, mixed, enabled);
        });
}

void UIPageInventoryItemMix::OnLateUpdate() {
    if (!mTimeCheck) return;
    // Real time is added up, so a changed game speed does not alter the pace. The sum restarts
    // from 0 and drops the excess: frames of 0.4 seconds trigger the work after 1.2 seconds.
    tmpOneSecondsChek += Time::UnscaledDelta();
    if (tmpOneSecondsChek < 1 && !mTimeCheckForceUpdate) return;
    tmpOneSecondsChek = 0;
    mTimeCheckForceUpdate = false;
    if (mCurrentSelectCategoryIDN < 1 || mCurrentSelectCategoryEndTime == DateTime::MaxValue()) {
        m_ItemMixLeftTimeText->SetAlpha(0);
    } else {
        m_ItemMixLeftTimeText->SetAlpha(1);
        m_ItemMixLeftTimeText->SetText("PAGE_Inventory_ItemMixEventLeftTime",
                                       {HalvTime::ParserShort(mCurrentSelectCategoryEndTime - Now(), false)});
    }
    // Asks for the events again when the player data calls for it or when a failed mix has raised
    // the flag. The check is switched off first, as otherwise the same request could go out again
    // every second until the reply turns it back on.
    if (PlayerItemMixData::Instance().IsNeedUpdateMixEventData() || mTimeCheckForceGetInfo) {
        mTimeCheck = false;
        mTimeCheckForceGetInfo = false;
        RequestEvents(true);
    }
}

// Mixing

void UIPageInventoryItemMix::OnItemMixExcute(int item_mix_idn) {
    // The tab shows the items and the day's mixes as they were until the reply: mixed again from them, the recipe may
    // want items that are spent, which the server answers as not enough.
    if (mCurrentSelectCategoryIDN < 1 || NetworkHandler::Instance().IsAwaited_G2C<G2C_ItemMixExecuteAck>()) return;
    // The search covers the recipes of the selected category as last drawn; an id that is no
    // longer among them is ignored.
    const Shared<ItemMixInfo> recipe = mMixDataList.Find([&](const auto& row) { return row->IDN == item_mix_idn; });
    if (!recipe) return;
    if (!PlayerItemMixData::Instance().IsItemMixOpenTimeAvaliable(mCurrentSelectCategoryIDN, item_mix_idn, Now())) {
        PlayerItemMixData::ShowError(eItemMixExecuteResult::EventTimeExpired);
        // The refusal suggests that the events shown are out of date, so the next tick of
        // OnLateUpdate fetches them anew.
        mTimeCheckForceGetInfo = true;
        return;
    }
    PlayerData& account = PlayerData::Instance();
    // These materials are refused before any count is checked or popup opened: a card lent as
    // guild support, the account's key card, and a use item that is in the bag. The first match
    // shows its alert and ends the attempt.
    for (const ItemMixInfo::MixReqItem& req : recipe->ReqItemList) {
        if (req.ReqItemType == eREWARD_TYPE::CardIDN) {
            if (PlayerGuildData::Instance().IsUsingGuildSupport(req.ReqItemValue))
                return AlarmManager::Instance().Show("PAGE_Inventory_ItemMix_IsGuildSuppotCard");
            if (account.AccountKeyCardIDN() == req.ReqItemValue)
                return AlarmManager::Instance().Show("PAGE_Inventory_ItemMix_KeyCard");
        }
        if (req.ReqItemType == eREWARD_TYPE::UseItem && PlayerUseItemData::Instance().IsExistInBag(req.ReqItemValue))
            return AlarmManager::Instance().Show("PAGE_Inventory_EquipedUseItem");
    }
    const Shared<CS_GameConfig> config = account.GameConfig();
    // Without a config, or with the flag unset, the routine checks each material through
    // CheckEnoughReward, which can wait for an answer from the player. With the flag set, a plain
    // comparison of counts decides and a shortage ends the attempt with an error.
    if (!config || !config->HasFlag(eGameConfigFlag::DisableItemMixPointMix)) {
        StartRoutine(DoItemMixCheckAndExecute(recipe));
        return;
    }
    for (const ItemMixInfo::MixReqItem& req : recipe->ReqItemList) {
        if (account.GetHaveItemCount(req.ReqItemType, req.ReqItemValue, 0) < req.ReqItemCount)
            return PlayerItemMixData::ShowError(eItemMixExecuteResult::ReqItemNotEnough);
    }
    CheckAndRunItemMix(recipe);
}

// The recipe is taken by value so that the routine keeps it alive over the frames it waits, even
// if a refresh replaces the tab's list meanwhile. Materials are settled one after another: if the
// second of three is declined, the third is never asked about and nothing is sent.
Routine UIPageInventoryItemMix::DoItemMixCheckAndExecute(Shared<ItemMixInfo> mixinfo) {
    for (const ItemMixInfo::MixReqItem& req : mixinfo->ReqItemList) {
        // The pair is shared between the callback and this routine, so it outlives whichever of
        // them ends first. Waiting starts as true, so when CheckEnoughReward returns true the loop
        // below goes on until the callback has been called with a button.
        const auto state = MakeShared<std::pair<bool, bool>>(true, false);  // waiting, broken
        const bool possible = PlayerData::Instance().CheckEnoughReward(
            req.ToReward(), Unowned([state](int button) {
                state->first = false;
                if (button == kYes) return;
                PlayerItemMixData::ShowError(eItemMixExecuteResult::ReqItemNotEnough);
                state->second = true;
            }),
            ePointMixDisableContents::ItemMix, false);
        if (!possible) co_return;
        while (state->first) co_await NextFrame();
        if (state->second) co_return;
    }
    CheckAndRunItemMix(mixinfo);
}

void UIPageInventoryItemMix::CheckAndRunItemMix(const Shared<ItemMixInfo>& mixinfo) {
    if (!SaveData::Instance().OpenPopupBeforeItemMix()) return RunItemMix(mixinfo->IDN);
    // The id is copied because the answer comes after this method has returned, when the reference
    // to the recipe may no longer be valid.
    const int idn = mixinfo->IDN;
    POPUP_Message::OpenNoYesCheckBoxPopup(
        GlobalData::GetLocalizeText(
            "PAGE_Inventory_ItemMix_PopupBeforeRun",
            GlobalData::GetRewardText(mixinfo->RewardType, mixinfo->RewardValue, mixinfo->RewardCount, false)),
        "PAGE_Inventory_ItemMix_PopupBeforeRunCheck",
        Bind(this, &UIPageInventoryItemMix::OnOpenPopupBeforeItemMixCheckBoxCallback),
        Bind(this, [this, idn](int button) {
            if (button == kYes) RunItemMix(idn);
        }));
}

// The box means "do not ask again", and a tick changes the setting at once, whatever the answer.
bool UIPageInventoryItemMix::OnOpenPopupBeforeItemMixCheckBoxCallback(bool is_first_check, PopupMessageProperty&) {
    SaveUserData& save = SaveData::Instance();
    // The first call only asks how to draw the box, so it must not change the setting. The box
    // shows the opposite of the setting: while the popup is enabled it is unticked, and a tick
    // stores false, shows the hint about the settings and returns true.
    if (is_first_check) return !save.OpenPopupBeforeItemMix();
    save.SetOpenPopupBeforeItemMix(!save.OpenPopupBeforeItemMix());
    if (!save.OpenPopupBeforeItemMix()) AlarmManager::Instance().Show("PAGE_Inventory_ItemMix_CanChangeOnSettingPopup");
    return !save.OpenPopupBeforeItemMix();
}

void UIPageInventoryItemMix::RunItemMix(int mix_idn) {
    // Pauses the tick while the mix is under way, so that OnLateUpdate sends no event request in
    // between; the reply handler resumes it on success and failure alike.
    mTimeCheck = false;
    C2G_ItemMixExecute request;
    request.mix_idn = mix_idn;
    Network::Instance().Ask(request, Bind(this, &UIPageInventoryItemMix::G2C_ItemMixExecuteAckHandler));
}

// A mix of a recipe that is not on screen skips only its effect: the reward is still shown and the tab redrawn.
void UIPageInventoryItemMix::G2C_ItemMixExecuteAckHandler(const G2C_ItemMixExecuteAck& packet) {
    mTimeCheck = true;
    if (packet.result != eItemMixExecuteResult::Success) {
        PlayerItemMixData::ShowError(packet.result);
        mTimeCheckForceGetInfo = true;
        return;
    }
    // Stays null when no row in the list shows the recipe, for instance after the player has
    // switched category while waiting.
    Ref<UIInventoryItemMixDataContent> row;
    for (const auto& item : m_ItemMixDataScrollView->GetList()) {
        const auto content = item->ItemComponent<UIInventoryItemMixDataContent>();
        if (content && content->ItemMixIDN() == packet.mix_idn) {
            row = content;
            break;
        }
    }
    // PlayItemMixEffect reads the first reward without a test, so a missing or empty list must not
    // get past this line.
    if (!packet.real_reward_list || packet.real_reward_list->IsEmpty()) return Refresh();
    StartRoutine(PlayItemMixEffect(row, packet.mix_idn, packet.real_reward_list, packet.reward_apply_data));
}

// The recipe's own reward kind decides how the reward is presented, also when its row is not on screen.
Routine UIPageInventoryItemMix::PlayItemMixEffect(Ref<UIInventoryItemMixDataContent> row, int mix_idn,
                                                  SharedList<Shared<CS_RewardData>> rewards,
                                                  Shared<CS_RewardApplyData> applied) {
    // Looked up again by the id from the reply, because the list may belong to another category
    // than at the time of the click.
    const Shared<ItemMixInfo> recipe = mCurrentSelectCategoryIDN >= 1
                                           ? mMixDataList.Find([&](const auto& each) { return each->IDN == mix_idn; })
                                           : nullptr;
    // Input stays locked during the effect so that its row can't be scrolled away or another mix
    // started. It is released before the reward is presented, and also when the effect was
    // skipped.
    GameMain::LockInput();
    mTimeCheck = false;
    const Ref<FxParticleCamera> camera = FxParticleCamera::Find();
    if (recipe && row && camera) {
        FxParticleCamera::UpdateRenderQueue(ITEM_MIX_EFFECT_ID, m_EffectPanel->StartingRenderQueue() + 1);
        SoundManager::Instance().PlayOneShot(eSound::UI_ItemMake);
        // The effect variant follows the number of materials, so a recipe of three plays "Act_3".
        // The returned value is the time to wait before the reward appears.
        const float wait = camera->PlayEffectEmitterStaticName(ITEM_MIX_EFFECT_ID,
                                                               Format("{0}_{1}", "Act", recipe->ReqItemList.Count()),
                                                               {}, 1, false, row->m_EffectParent, true);
        if (wait > 0) co_await WaitSeconds(wait);
    }
    GameMain::UnlockInput();
    // Falls back to the full table when the recipe isn't in the current list, and to the kind of
    // the first reward when the table lacks it too.
    const Shared<ItemMixInfo> mixed = recipe ? recipe : ItemMixInfoManager::Instance().GetInfoByIntKey(mix_idn);
    const eREWARD_TYPE type = mixed ? mixed->RewardType : rewards->First()->reward_type;
    // Cards, gachas and gift boxes go through the full reward presentation, which is awaited so
    // the tab is redrawn only afterwards. Other kinds get a short alert that names the first
    // reward only.
    if (type == eREWARD_TYPE::CardIDN || type == eREWARD_TYPE::GachaIDN || type == eREWARD_TYPE::GiftBox) {
        co_await PlayerData::Instance().RealRewardProcess(rewards, applied, false, eREWARD_EFFECT_ID::UI_GetItem);
    } else {
        AlarmManager::Instance().Show("PAGE_Inventory_GainMixItem", GlobalData::GetRewardText(rewards->First(), false));
    }
    mTimeCheck = true;
    // Redraws the material counts and the remaining tries, which have shown the state before the
    // mix until now.
    Refresh();
}

void UIPageInventoryItemMix::OnItemMixTooltipClicked() {
    Sound(eSoundPreload::UI_ToolTip);
    const auto property = TooltipProperty::POP<TooltipDynamicTextProperty>();
    property->SetCharacterSpacing(0, 17);
    property->SetFontSizes({28});
    property->Setup(nullptr, {GlobalData::GetLocalizeText("PAGE_Inventory_ItemMixTooltip")});
    TooltipManager::Instance().Open(property);
}

}  // namespace zqd
