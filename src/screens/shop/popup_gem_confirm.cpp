/*
 * Shows what a gem product gives and costs, then takes it through the store purchase. Init builds
 * everything at once: the price, the product's own gem group, and further groups for event rewards
 * and bonuses, kept in two lists that share one numbering. Whether those lists stay empty decides
 * the title and the plus icon. OnBuyClick locks input and asks ZQDIAP, whose answer goes to
 * InAppPurchaseHandler. Only Success closes the popup with kYes, which the gem store waits for
 * before it refreshes its rows.
 */
#include "screens/shop/popup_gem_confirm.h"

#include "screens/shop/gem_store_events.h"

#include "base/format.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/event.h"
#include "net/packets/lookup.h"
#include "net/packets/purchase.h"
#include "platform/zqd_iap.h"
#include "player/player_event_data.h"
#include "player/player_package_data.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_reward_list_item.h"
#include "ui/widgets/ui_sprite_multi.h"
#include "ui/widgets/ui_url_click.h"

namespace zqd {

ZQD_DESCRIBE(UIGemConfirmGemGroup) {
    ZQD_FIELDS(m_GemStoreIcon, m_RewardTable, m_RewardIcon, m_RewardText, m_EventRoot, m_EventIcon, m_EventText);
    ZQD_OPTIONAL_FIELDS(m_GemIconBonusScale);
}

ZQD_DESCRIBE(UIGemConfirmRewardGroup) {
    ZQD_FIELDS(m_RewardItem, m_EventRoot, m_EventIcon, m_EventText);
}

ZQD_DESCRIBE(POPUP_GemConfirm) {
    ZQD_FIELDS(m_Title, m_Price, m_CurrencyIcon, m_Description, m_Scroll, m_ScrollWidget, m_ScrollTable,
               m_BonusPlusIcon, m_GemGroup, m_RewardGroup);
    ZQD_HANDLERS(OnBuyClick, OnCancelClick);
}

ZQD_DESCRIBE(POPUP_GemPurchaseInformation) {}

namespace {

using Result = eInAppPurchaseResult;

constexpr int kEventMark = 0;
constexpr int kFirstPurchaseMark = 1;
// Group names are compared as text, so the numbers must keep the same width. Counting from 1 would
// put "10.gem_group" before "2.gem_group"; from 11 the order holds for 89 groups, up to number 99.
constexpr int kFirstGroupNumber = 11;

// Without an event the icon and text keep what they held, and only the alpha hides them. The alpha
// is written in both cases because later reward groups are cloned from the first, which may
// already show a mark.
void ShowEventMark(const Ref<UIWidget>& root, const Ref<UISpriteMulti>& icon, const Ref<LocalizeText>& text,
                   const Shared<CS_UEventObject_GemStore>& event) {
    root->SetAlpha(event ? 1 : 0);
    if (!event) return;
    const bool first = event->kind_type == eUEventObjectKindType::GemStoreFirst;
    icon->SetActiveIndex(first ? kFirstPurchaseMark : kEventMark);
    text->SetText(first ? "POPUP_GemConfirm_TitleEventFirstPurchase" : "POPUP_GemConfirm_TitleEvent");
}

// Hidden by alpha, and out of the line too, so that the price stands in the middle of its button.
void ShowByAlpha(const Ref<UIIcon>& icon, bool shown) {
    icon->GetComponent<UIWidget>()->SetAlpha(shown ? 1 : 0);
    icon->Object().SetActive(shown);
}

// The groups stand in the order of their names, which count up in the order in which they were made.
void SortByName(const Ref<UIWidget>& table) {
    List<Ref<SceneObject>> children = table->Object().Children();
    std::ranges::stable_sort(children, [](const auto& a, const auto& b) { return a->Name() < b->Name(); });
    for (int i = 0; i < children.Count(); ++i) children[i]->SetSiblingIndex(i);
}

}  // namespace

// The store picture first takes the size of its sprite and is scaled afterwards: by
// m_GemIconBonusScale when an event adds the gems, otherwise by 1. The count is grouped by
// thousands, so 1200 reads "x1,200".
void UIGemConfirmGemGroup::Setup(eREWARD_TYPE type, int count, const std::string& icon_id,
                                 const Shared<CS_UEventObject_GemStore>& event) {
    if (type == eREWARD_TYPE::Gem) m_GemStoreIcon->SetupGemStoreIcon(icon_id);
    if (type == eREWARD_TYPE::BlueGem) m_GemStoreIcon->SetupGemStoreBlueGemIcon(icon_id);
    m_GemStoreIcon->MakePixelPerfect();
    m_RewardIcon->SetupRewardIcon(type, 0);
    m_RewardText->SetText(Format("x{0:N0}", count));
    ShowEventMark(m_EventRoot, m_EventIcon, m_EventText, event);
    m_GemStoreIcon->Object().SetLocalScale(event ? m_GemIconBonusScale : Vector3{1, 1, 1});
}

void UIGemConfirmRewardGroup::Setup(const Shared<CS_RewardData>& reward,
                                    const Shared<CS_UEventObject_GemStore>& event) {
    m_RewardItem->Init(reward);
    m_RewardItem->Setup();
    ShowEventMark(m_EventRoot, m_EventIcon, m_EventText, event);
}

// The product must not be null, since Init reads it without a test.
void POPUP_GemConfirm::OpenPopup(const Shared<CS_GemStoreIAPData>& product, const std::string& currency,
                                 delegatePopupCallback callback) {
    const auto request = MakeShared<PopupGemConfirmProperty>();
    request->m_Callback = std::move(callback);
    request->m_Product = product;
    request->m_Currency = currency;
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_GemConfirm::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    const CS_GemStoreIAPData& product = *mProp->m_Product;
    m_CurrencyIcon->SetupGemStoreCurrencyIcon(mProp->m_Currency);
    std::string price;
    // The store's own price text needs both the flag and a non-empty answer. It stands without the
    // currency icon, which goes only with the number formatted below.
    if (PlayerPackageData::Instance().HasGemStoreFlag(eGemStoreFlag::UseStoreData)) {
        price = ZQDIAP::Instance().GetProductLocalizePrice(product.product_id);
        if (!price.empty()) ShowByAlpha(m_CurrencyIcon, false);
    }
    // Reached without the flag, and also when the store had no text for the product. The format
    // keeps at most two decimals and drops closing zeros: 1200 becomes "1,200" and 4.5 stays
    // "4.5".
    if (price.empty()) {
        price = ToText(product.cash_price, "#,##0.##");
        ShowByAlpha(m_CurrencyIcon, true);
    }
    m_Price->SetText(price);

    // The product's own group is not entered in mGemGroupList, so that list holds extra gems only
    // and can tell below whether there is a bonus.
    m_GemGroup->Setup(eREWARD_TYPE::Gem, product.gem_count, product.icon_id, nullptr);
    // Event rewards are numbered before the product's own bonus. An event that gives one reward
    // with an icon_id and then one without, followed by one bonus reward, yields 11.gem_group,
    // 12.reward_group and 13.reward_group.
    SetupGemStoreEvent(mProp->m_Product);
    SetupBonus(product.bonus_reward_list);
    // One filled list is enough for the bonus title, whose number is still the product's gem_count
    // without the extras. If only gem groups were added, the reward template is hidden, because no
    // reward has filled it.
    if (!mGemGroupList.IsEmpty() || !mRewardGroupList.IsEmpty()) {
        m_BonusPlusIcon->Object().SetActive(true);
        m_Title->SetText("POPUP_GemConfirm_GemTitleWithBonus", {product.gem_count});
        if (mRewardGroupList.IsEmpty()) m_RewardGroup->Object().SetActive(false);
    } else {
        m_RewardGroup->Object().SetActive(false);
        m_BonusPlusIcon->Object().SetActive(false);
        m_Title->SetText("POPUP_GemConfirm_GemTitle", {product.gem_count});
    }
    // The names set the sibling order, the layout follows from that order, and the scroll bounds
    // are measured last. Asking ShouldMove any earlier would judge the row by its former layout.
    SortByName(m_ScrollTable);
    LayoutBox::Flush();
    // Groups that fit stand in the middle of the view; a longer row starts at its first group.
    m_Scroll->InvalidateBounds();
    m_Scroll->content_pivot = m_Scroll->ShouldMove() ? UIWidget::Pivot::Left : UIWidget::Pivot::Center;
    m_Scroll->ResetPosition();
    UIUrlClick::CHECK_URL_CLICK(
        m_Description, false,
        Bind(this, [this](Ref<UILabel>, const std::string& link, Vector3) { OnInformationClick(link); }));
}

// Counts both lists, so gem and reward groups share one run of numbers. A group must join its list
// before the next name is asked for, or two groups would get the same number.
std::string POPUP_GemConfirm::NextGroupName(const char* kind) const {
    return Format("{0}.{1}", mGemGroupList.Count() + mRewardGroupList.Count() + kFirstGroupNumber, kind);
}

// The name is taken while the count still covers only the groups already there: with none so far
// it starts with 11, with two it starts with 13.
void POPUP_GemConfirm::AddRewardGroup(const Shared<CS_RewardData>& reward,
                                      const Shared<CS_UEventObject_GemStore>& event) {
    const std::string name = NextGroupName(REWARD_GROUP_NAME);
    // The template itself is the first reward group.
    const Ref<UIGemConfirmRewardGroup> group =
        mRewardGroupList.IsEmpty() ? m_RewardGroup : CloneObjectOf(m_RewardGroup, &m_ScrollTable->Object());
    if (group == m_RewardGroup) group->Setup(reward, event);
    group->Object().SetName(name);
    if (group != m_RewardGroup) group->Setup(reward, event);
    mRewardGroupList.Add(group);
}

// An event for which OpenGemStoreGoal returns nothing is passed over. The icon_id chooses the
// form: a reward that has one becomes a clone of m_GemGroup, and one without it becomes a reward
// group.
void POPUP_GemConfirm::SetupGemStoreEvent(const Shared<CS_GemStoreIAPData>& product) {
    const auto events = PlayerPackageData::Instance().GemStoreEventList();
    if (IsNullOrEmpty(events)) return;
    for (const auto& event : *events) {
        const auto object = OpenGemStoreGoal(*event, product->package_idn);
        if (!object) continue;
        for (const auto& reward : object->reward_data_list) {
            if (reward->icon_id.empty()) {
                AddRewardGroup(reward, object);
                continue;
            }
            const std::string name = NextGroupName(GEM_GROUP_NAME);
            const Ref<UIGemConfirmGemGroup> group = CloneObjectOf(m_GemGroup, &m_ScrollTable->Object());
            group->Object().SetName(name);
            mGemGroupList.Add(group);
            group->Setup(reward->reward_type, reward->reward_count, reward->icon_id, object);
        }
    }
}

// A null list counts as empty. The null event leaves these groups unmarked, which tells the
// product's own bonus from what an event adds.
void POPUP_GemConfirm::SetupBonus(const SharedRecords<CS_RewardData>& list) {
    for (const auto& reward : OrEmpty(list)) AddRewardGroup(reward, nullptr);
}

// If CheckIAPRestoreSilent returns true, no purchase starts and nothing has been locked yet. From
// LockInput on, input and ping checks are given back only in the store's answer, so an early
// return added after it would have to undo both.
void POPUP_GemConfirm::OnBuyClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    if (GameMain::Instance().CheckIAPRestoreSilent({}, true, false)) return;
    GameMain::LockInput(false, true);
    Network::Instance().SetPingCheckEnable(false, 300.0f);
    // The store answers once, whether or not this popup is still there; input and the ping checks come back first.
    const Ref<POPUP_GemConfirm> self(this);
    ZQDIAP::Instance().DoPurchaseProcess(mProp->m_Product->product_id,
                                         Unowned([self](eInAppPurchaseResult result, const std::string& message) {
                                             GameMain::UnlockInput();
                                             Network::Instance().SetPingCheckEnable(true, 0);
                                             if (self) self->InAppPurchaseHandler(result, message);
                                         }));
}

// Success, Cancel and PermissionGrant show a notice and close the popup. AlreadyOwned goes to
// CheckIAPRestoreSilent and leaves it open. Any other result shows a message with its number and
// the store's text, and the popup closes once that message has been answered.
void POPUP_GemConfirm::InAppPurchaseHandler(eInAppPurchaseResult result, const std::string& message) {
    switch (result) {
        case Result::Success:
            AlarmManager::Instance().Show("POPUP_GemStore_SucceedPurchaseGem");
            return CloseWith(kYes);
        case Result::Cancel: AlarmManager::Instance().Show("POPUP_GemStore_CancelPurchaseGem"); return Close();
        case Result::PermissionGrant: AlarmManager::Instance().Show("Main_PermissionDeny"); return Close();
        case Result::AlreadyOwned: GameMain::Instance().CheckIAPRestoreSilent({}, true, true); return;
        default: break;
    }
    const std::string text =
        GlobalData::GetLocalizeText("POPUP_GemStore_FailedPurchaseGem", static_cast<int>(result), message);
    POPUP_Message::OpenPopup(text, Bind(this, [this](int, const ValueList&) {
                                 SetDefaultPlaySoundWhenClosed(false);
                                 Close();
                             }));
}

void POPUP_GemConfirm::OnCancelClick() {
    Close();
}

void POPUP_GemConfirm::HandleBackKeyClicked() {
    PopupBase::HandleBackKeyClicked();
    Close();
}

void POPUP_GemConfirm::OnInformationClick(const std::string& link) {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    POPUP_GemPurchaseInformation::OpenLink(link);
}

// The gem list holds clones only and is destroyed whole. Entry 0 of the reward list is
// m_RewardGroup, the template itself, so that loop starts at 1: of three groups it destroys the
// second and third. Empty lists also set the numbering back to 11.
void POPUP_GemConfirm::UnInit() {
    for (const auto& group : mGemGroupList) group->Object().Destroy();
    mGemGroupList.Clear();
    for (int i = 1; i < mRewardGroupList.Count(); ++i) mRewardGroupList[i]->Object().Destroy();
    mRewardGroupList.Clear();
    PopupBase::UnInit();
}

void POPUP_GemPurchaseInformation::OpenPopup(delegatePopupCallback callback) {
    PopupManager::Instance().OpenPopup("POPUP_GemPurchaseInformation", std::move(callback));
}

// An empty link does nothing. The comparison is exact, so a link in other letter case would go to
// OpenURLText.
void POPUP_GemPurchaseInformation::OpenLink(const std::string& link) {
    if (link.empty()) return;
    if (link == "iappopup") return OpenPopup();
    GameMain::Instance().OpenURLText(link);
}

void POPUP_GemPurchaseInformation::HandleBackKeyClicked() {
    PopupBase::HandleBackKeyClicked();
    Close();
}

}  // namespace zqd
