/*
 * Fills one row of the gem store, either with a gem product priced in cash or with a portion of
 * points priced in another point, and forwards its press. SetupForGem and SetupForPoint keep their
 * own record and null the other, and OnClick passes both to the popup. Where an advert id leads to
 * an enabled advert, the row shows the advert's button and reward amount in place of a price.
 * Other gem rows also merge the open store events into badges, bonus icons and a countdown that
 * OnLateUpdate refreshes. Rows are recycled, so a set-up must overwrite what the previous one
 * left.
 */
#include "screens/shop/ui_gem_in_gem_store.h"

#include "base/format.h"
#include "base/parse.h"
#include "base/text.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "flows/ui_ad_reward.h"
#include "net/packets/common.h"
#include "net/packets/currency.h"
#include "net/packets/event.h"
#include "net/packets/lookup.h"
#include "net/packets/purchase.h"
#include "platform/zqd_iap.h"
#include "player/player_ad_reward_data.h"
#include "player/player_event_data.h"
#include "player/player_package_data.h"
#include "screens/shop/gem_store_events.h"
#include "screens/shop/popup_gem_store.h"
#include "screens/shop/reward_tooltip.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "ui/anim/sound_manager.h"
#include "ui/tooltips/tooltip_dynamic_text_property.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UI_GemInGemStore::LegacyStoreItem) {
    ZQD_FIELDS(m_Root, m_Title, m_ItemBGIcon);
}

ZQD_DESCRIBE(UI_GemInGemStore::NewStoreItem) {
    ZQD_FIELDS(m_Root, m_TitleTable, m_TitleIcon, m_TitleText, m_ItemBG, m_ItemBGIcon);
}

ZQD_DESCRIBE(UI_GemInGemStore) {
    ZQD_FIELDS(m_LegacyStoreItem, m_NewStoreItem, m_BonusInfo, m_BonusTable, m_BonusIcon, m_BonusCount, m_BonusSpace,
               m_BonusIcon2, m_BonusCount2, m_EventGroupRoot, m_EventFirstPurchaseIcon, m_EventBonusRoot,
               m_EventBonusRewardTable, m_EventBonusRewardIcons, m_EventBonusSep, m_EventBonusRewardTexts,
               m_EventIconTable, m_EventIcons, m_EventIconSep, m_EventTexts, m_PriceRoot, m_PointIcon, m_CurrencyIcon,
               m_Price, m_AdRewardRoot, m_AdReward);
    ZQD_HANDLERS(OnClick, OnBonusClicked);
}

namespace {

// Indices into the backgrounds of m_ItemBG, so they have to match the order there.
constexpr int kGemBackground = 0;
constexpr int kGoldBackground = 1;

// Gives an empty string without a discount entry. If there are several, the last one wins, since
// each overwrites the prefix.
std::string DiscountPrefix(const CS_PointChargePriceData& portion) {
    std::string prefix;
    for (const auto& added : OrEmpty(portion.shop_added_data_list)) {
        if (added->add_type != eShopAddType::HasDiscount) continue;
        prefix = GlobalData::GetLocalizeText("POPUP_GemStore_PriceDiscountPrefix", static_cast<int>(added->value));
    }
    return prefix;
}

// Reads the advert id that follows the prefix: the prefix and then "12" gives 12. Another product
// id, or a rest that is not a number, gives 0, which SetupForGem takes as no advert.
int AdIdOf(const std::string& product_id) {
    if (!StartsWith(product_id, PlayerPackageData::IAP_AD_DATA_PREFIX)) return 0;
    return TryParse<int>(std::string_view(product_id).substr(PlayerPackageData::IAP_AD_DATA_PREFIX.size())).value_or(0);
}

void SetActive(const Ref<UIWidget>& widget, bool active) {
    widget->Object().SetActive(active);
}

// Hidden by alpha, and out of the line too, so that what is shown beside it closes up.
template <class Part>
void ShowByAlpha(const Ref<Part>& part, bool shown) {
    part->template GetComponent<UIWidget>()->SetAlpha(shown ? 1 : 0);
    part->Object().SetActive(shown);
}

}  // namespace

void UI_GemInGemStore::Init(const Ref<POPUP_GemStore>& popup) {
    mPopupStore = popup;
    mIsAdProduct = false;
}

void UI_GemInGemStore::UnInit() {
    mPopupStore = nullptr;
    mProduct = nullptr;
    mPointPriceData = nullptr;
    // Stops the countdown, so OnLateUpdate leaves a released row alone.
    mHasEventEndTime = false;
}

// Null means that the row is sold at its normal price. `ad_type` is written in either case and is
// meaningful to the callers only with a config.
Shared<CS_AdRewardConfigData> UI_GemInGemStore::GetAdRewardData(int ad_idn, eAdType& ad_type) {
    const PlayerAdRewardData& ads = PlayerAdRewardData::Instance();
    ad_type = ads.IsAdEnabled(ad_idn);
    if (ad_type == eAdType::None) return nullptr;
    return ads.FindConfig(ad_idn, ad_type);
}

// The config must not be null. Without a current reward the text is that of 0.
std::string UI_GemInGemStore::CurrentAdRewardCount(const Shared<CS_AdRewardConfigData>& config, eAdType ad_type) const {
    const auto user = PlayerAdRewardData::Instance().FindUserData(config->ad_idn, ad_type);
    const auto reward = config->GetCurrReward(user, HalvTime::REAL_TIME());
    return ToText(reward ? reward->reward_count : 0, "N0");
}

// Writes to the label of the layout in use; the older one wraps the amount in a localized title.
void UI_GemInGemStore::WriteGemTitle(const std::string& title) {
    if (PlayerPackageData::Instance().HasGemStoreFlag(eGemStoreFlag::UseNewStoeUI)) {
        m_NewStoreItem.m_TitleText->SetText(title);
    } else {
        m_LegacyStoreItem.m_Title->SetText("POPUP_GemStore_GemTitle", {title});
    }
}

void UI_GemInGemStore::SetupAdReward(const Shared<CS_AdRewardConfigData>& config, eAdType ad_type, bool gem_row) {
    mIsAdProduct = true;
    m_AdRewardRoot->SetAlpha(1);
    m_PriceRoot->SetAlpha(0);
    // Looks the amount up again whenever it runs, because the current reward depends on the
    // player's advert data and the time.
    const auto refresh = Bind(this, [this, config, ad_type, gem_row] {
        const std::string count = CurrentAdRewardCount(config, ad_type);
        // A point row writes straight to the new layout, which it uses whatever the store flag
        // says.
        gem_row ? WriteGemTitle(count) : m_NewStoreItem.m_TitleText->SetText(count);
    });
    m_AdReward->Setup(config->ad_idn, ad_type, {}, refresh, {}, {});
}

void UI_GemInGemStore::SetupForGem(const Shared<CS_GemStoreIAPData>& product) {
    mProduct = product;
    // Cleared so that a recycled row does not pass its former point price to the popup along with
    // the product.
    mPointPriceData = nullptr;
    // A recycled row may still count down to an event of the product that it showed; an advert row runs no events.
    mHasEventEndTime = false;
    const PlayerPackageData& packages = PlayerPackageData::Instance();
    const bool use_store = packages.HasGemStoreFlag(eGemStoreFlag::UseStoreData);
    const bool new_layout = packages.HasGemStoreFlag(eGemStoreFlag::UseNewStoeUI);
    ShowByAlpha(m_PointIcon, false);
    m_CurrencyIcon->SetupGemStoreCurrencyIcon(mPopupStore ? mPopupStore->Currency() : std::string());

    eAdType ad_type = eAdType::None;
    Shared<CS_AdRewardConfigData> config;
    // The config stays null unless the id is positive and the advert is enabled, and the row then
    // falls through to its price.
    if (const int ad_idn = AdIdOf(product->product_id); ad_idn > 0) config = GetAdRewardData(ad_idn, ad_type);

    std::string title = ToText(product->gem_count, "N0");
    if (config) {
        m_EventGroupRoot->SetAlpha(0);
        SetupAdReward(config, ad_type, true);
        // Replaces the product's gem count; SetupAdReward leaves the first title to the code
        // below.
        title = CurrentAdRewardCount(config, ad_type);
    } else {
        mIsAdProduct = false;
        m_AdRewardRoot->SetAlpha(0);
        m_PriceRoot->SetAlpha(1);
        // Empty when store prices are switched off or the store gives none, and the configured
        // cash price is used then.
        std::string price = use_store ? ZQDIAP::Instance().GetProductLocalizePrice(product->product_id) : "";
        if (!price.empty()) {
            m_Price->SetAlignment(UILabel::Alignment::Center);
            // The store's text is shown by itself in the centre, while the configured price needs
            // the currency icon beside it.
            ShowByAlpha(m_CurrencyIcon, false);
        } else {
            price = ToText(product->cash_price, "#,##0.##");
            m_Price->SetAlignment(UILabel::Alignment::Right);
            ShowByAlpha(m_CurrencyIcon, true);
        }
        m_Price->SetText(price);
    }

    m_LegacyStoreItem.m_Root->SetAlpha(new_layout ? 0 : 1);
    m_NewStoreItem.m_Root->SetAlpha(new_layout ? 1 : 0);
    if (new_layout) {
        m_NewStoreItem.m_ItemBG->SetActiveIndex(kGemBackground);
        m_NewStoreItem.m_TitleIcon->SetupPointIcon(ePOINT_TYPE::Gem);
        m_NewStoreItem.m_TitleText->SetText(title);
    } else {
        m_LegacyStoreItem.m_Title->SetText("POPUP_GemStore_GemTitle", {title});
    }
    const Ref<UIIcon>& picture = new_layout ? m_NewStoreItem.m_ItemBGIcon : m_LegacyStoreItem.m_ItemBGIcon;
    picture->SetupGemStoreIcon(product->icon_id);
    // Follows the icon's set-up, as the size is taken from the picture now shown.
    picture->MakePixelPerfect();

    // Returns before the event set-up, which would show the event group again and could start a
    // countdown on an advert row.
    if (mIsAdProduct) return SetupBonus(product->bonus_reward_list);
    const bool event_bonus = SetupGemStoreEvent();
    // Event rewards take the place of the product's own bonus. A first-purchase event alone
    // returns false and leaves that bonus in place.
    SetupBonus(event_bonus ? nullptr : product->bonus_reward_list);
}

// Uses the new layout throughout. The title is in `target`, the point received, and the price in
// the portion's own point type.
void UI_GemInGemStore::SetupForPoint(ePOINT_TYPE target, const Shared<CS_PointChargePriceData>& portion) {
    mProduct = nullptr;
    mPointPriceData = portion;
    // A recycled row may still count down to an event of the product that it showed.
    mHasEventEndTime = false;
    m_LegacyStoreItem.m_Root->SetAlpha(0);
    m_NewStoreItem.m_Root->SetAlpha(1);
    m_EventGroupRoot->SetAlpha(0);
    m_NewStoreItem.m_ItemBG->SetActiveIndex(target == ePOINT_TYPE::Gold ? kGoldBackground : kGemBackground);
    ShowByAlpha(m_CurrencyIcon, false);
    ShowByAlpha(m_PointIcon, true);

    eAdType ad_type = eAdType::None;
    Shared<CS_AdRewardConfigData> config;
    // The extra data may be missing; the row then has no advert.
    if (portion->addition_data && portion->addition_data->ad_idn > 0) {
        config = GetAdRewardData(portion->addition_data->ad_idn, ad_type);
    }
    std::string title = ToText(portion->charge_count_per, "N0");
    if (config) {
        SetupAdReward(config, ad_type, false);
        title = CurrentAdRewardCount(config, ad_type);
    } else {
        mIsAdProduct = false;
        m_AdRewardRoot->SetAlpha(0);
        m_PriceRoot->SetAlpha(1);
        m_PointIcon->SetupPointIcon(portion->point_type);
        m_Price->SetAlignment(UILabel::Alignment::Right);
        m_Price->SetText(DiscountPrefix(*portion) + ToText(portion->price, "N0"));
    }
    m_NewStoreItem.m_TitleIcon->SetupPointIcon(target);
    m_NewStoreItem.m_TitleText->SetText(title);
    if (portion->addition_data) {
        m_NewStoreItem.m_ItemBGIcon->SetupGemStoreGoldIcon(portion->addition_data->icon_id);
        m_NewStoreItem.m_ItemBGIcon->MakePixelPerfect();
    }
    SetupBonus(portion->bonus_list);
}

// Shows up to two rewards and hides the group for a null or empty list. The whole list is kept for
// OnBonusClicked, whose tooltip also names those beyond the second.
void UI_GemInGemStore::SetupBonus(const SharedRecords<CS_RewardData>& list) {
    mBonusList = list;
    ShowByAlpha(m_BonusInfo, !IsNullOrEmpty(list));
    if (IsNullOrEmpty(list)) return;
    const Shared<CS_RewardData>& first = (*list)[0];
    m_BonusIcon->SetupRewardIcon(first->reward_type, first->reward_value);
    m_BonusCount->SetText(Format("x{0}", first->reward_count));
    const bool second = list->Count() > 1;
    SetActive(m_BonusSpace, second);
    m_BonusIcon2->Object().SetActive(second);
    m_BonusCount2->Object().SetActive(second);
    if (!second) return;
    const Shared<CS_RewardData>& next = (*list)[1];
    m_BonusIcon2->SetupRewardIcon(next->reward_type, next->reward_value);
    m_BonusCount2->SetText(Format("x{0}", next->reward_count));
}

void UI_GemInGemStore::OnBonusClicked() {
    if (IsNullOrEmpty(mBonusList)) return;
    OpenRewardListTooltip(m_BonusInfo, "POPUP_GemStore_BonusRewards", *mBonusList);
}

void UI_GemInGemStore::OnClick() {
    // The row's press counts as a press of the advert's button, and the popup is not involved.
    if (mIsAdProduct) return m_AdReward->OnAdClicked();
    if (mPopupStore) mPopupStore->OnClickedGem(mProduct, mPointPriceData);
}

// Combines the store events that have an open goal for this package. Returns true if one of them
// is other than a first-purchase event, which tells SetupForGem to drop the product's own bonus.
bool UI_GemInGemStore::SetupGemStoreEvent() {
    // A row is recycled, so every set-up starts without a countdown.
    mHasEventEndTime = false;
    mEventEndTime = DateTime::MinValue();
    const auto events = PlayerPackageData::Instance().GemStoreEventList();
    if (!mProduct || IsNullOrEmpty(events)) {
        m_EventGroupRoot->SetAlpha(0);
        return false;
    }

    std::string count_text;
    bool first = false, any = false, time_limited = false, count_limited = false;
    Records<CS_RewardData> collected;
    for (const auto& event : *events) {
        const auto object = OpenGemStoreGoal(*event, mProduct->package_idn);
        if (!object) continue;
        const auto progress = PlayerEventData::Instance().UEvent_FindObjectPlayerData(event->event_idn, object->idx);
        // An end of MaxValue stands for no end, so such an event neither counts down nor shows as
        // limited.
        const bool ends = event->time_data && event->time_data->end_time != DateTime::MaxValue();
        if (object->kind_type == eUEventObjectKindType::GemStoreFirst) {
            first = true;
        } else {
            time_limited |= ends;
            any = true;
            if (object->kind_type == eUEventObjectKindType::GemStoreCountLimit) {
                // With a limit of 5 and a progress of 2 the text is "3/5"; without player data it
                // is "5/5". Of several count limits, the last one is shown.
                const int left = progress ? object->kind_value - progress->current_value : object->kind_value;
                count_text = Format("{0}/{1}", left, object->kind_value);
                count_limited = true;
            }
        }
        if (ends) {
            mHasEventEndTime = true;
            // The latest end is kept: of events ending at 10:00 and 12:00, the row counts down to
            // 12:00. First-purchase events take part in this too.
            if (event->time_data->end_time > mEventEndTime) mEventEndTime = event->time_data->end_time;
        }
        // A first-purchase event shows its badge, and its rewards are not listed among the
        // bonuses.
        if (object->kind_type == eUEventObjectKindType::GemStoreFirst) continue;
        for (const auto& reward : object->reward_data_list) {
            // The same reward from two events becomes one entry, so 10 and 20 of it show as x30.
            const Shared<CS_RewardData> same = FirstWhere(collected, [&](const auto& held) {
                return held.reward_type == reward->reward_type && held.reward_value == reward->reward_value;
            });
            if (same) {
                same->reward_count += reward->reward_count;
            } else {
                // A copy, because the addition above would otherwise change the event's own record
                // and raise the count at each set-up.
                collected.Add(MakeShared<CS_RewardData>(static_cast<const CS_RewardData&>(*reward)));
            }
        }
    }

    m_EventGroupRoot->SetAlpha(first || any ? 1 : 0);
    ShowByAlpha(m_EventFirstPurchaseIcon, first);
    ShowByAlpha(m_EventBonusRoot, time_limited || count_limited);
    SetActive(m_EventIcons[0], time_limited);
    m_EventTexts[0]->Object().SetActive(time_limited);
    if (time_limited && mHasEventEndTime) {
        ShowEventCountdown();
    } else {
        m_EventTexts[0]->SetText("");
    }
    SetActive(m_EventIcons[1], count_limited);
    m_EventTexts[1]->Object().SetActive(count_limited);
    m_EventTexts[1]->SetText(count_text);
    SetActive(m_EventIconSep, time_limited && count_limited);

    // There are two places for merged rewards; further ones are collected but not shown, and
    // unused places are hidden.
    for (int i = 0; i < 2; ++i) {
        const bool shown = collected.HasIndex(i);
        m_EventBonusRewardIcons[i]->Object().SetActive(shown);
        m_EventBonusRewardTexts[i]->Object().SetActive(shown);
        if (!shown) continue;
        m_EventBonusRewardIcons[i]->SetupRewardIcon(collected[i]->reward_type, collected[i]->reward_value);
        m_EventBonusRewardTexts[i]->SetText(Format("x{0:N0}", collected[i]->reward_count));
    }
    SetActive(m_EventBonusSep, collected.Count() >= 2);
    return any;
}

void UI_GemInGemStore::ShowEventCountdown() {
    m_EventTexts[0]->SetText(HalvTime::Parser(mEventEndTime - HalvTime::REAL_TIME(), false));
}

void UI_GemInGemStore::OnLateUpdate() {
    if (!mHasEventEndTime) return;
    // Unscaled time keeps the countdown going when the game's time scale is slowed or stopped.
    tmp_one_sec += Time::UnscaledDelta();
    if (tmp_one_sec < 1) return;
    // Starts again from 0 and drops the excess, which does not add up to an error because the text
    // is computed from the clock.
    tmp_one_sec = 0;
    ShowEventCountdown();
    if (mEventEndTime > HalvTime::REAL_TIME()) return;
    mHasEventEndTime = false;
    // Reads the events anew once the end has passed, which updates the badges and starts another
    // countdown if an open event still has an end.
    if (mProduct) SetupGemStoreEvent();
}

}  // namespace zqd
