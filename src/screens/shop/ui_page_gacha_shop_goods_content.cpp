/*
 * Fills one gacha product's row and keeps it current. Init supplies the colour used by the
 * free-draw texts, so it comes before Setup, which stores the product and calls Refresh. Refresh
 * chooses between a free draw and a price, and leaves behind the flags and times that OnLateUpdate
 * reads to run the countdown and the cool-time bar. When a countdown ends or a day has passed,
 * OnLateUpdate calls Refresh again. A touch on the price goes to the purchase handler, while one
 * on the contents opens a popup, for some products only after the server has answered.
 */
#include "screens/shop/ui_page_gacha_shop_goods_content.h"

#include "base/checked.h"
#include "base/format.h"
#include "base/shared_list.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweener.h"
#include "net/packets/common.h"
#include "net/packets/shop.h"
#include "player/player_gacha_shop_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/url_data.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/requests/shop.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIPageGachaShopGoodsContent) {
    ZQD_FIELDS(m_Title, m_GachaIcon, m_DescriptionBG, m_Description, m_InfoText, m_DescriptionHeight, m_Price,
               m_PointIcon, m_PriceDisable, m_ShowDetailDisable, m_ProgressRoot, m_Progress, m_ProgressForeground,
               m_ProgressIcon, m_ProgressText, m_ProgressIconTween);
    ZQD_HANDLERS(OnPurchaseClicked, OnClick, OnShowGachaListClicked);
}

namespace {

PlayerGachaShopData& Gacha() {
    return PlayerGachaShopData::Instance();
}

void SetShown(const Ref<UIWidget>& widget, bool shown) {
    // Hiding works through alpha and leaves the object's active state alone; a widget that isn't
    // set is skipped.
    if (widget) widget->SetAlpha(shown ? 1.0f : 0.0f);
}

}  // namespace

void UIPageGachaShopGoodsContent::Init(PurchaseHandler handler) {
    mGachaPurchaseHandler = std::move(handler);
    mFreeTextColor = UIColor::GetPresetColorString(UIColor::eCOLOR_PRE_SET::Green);
    m_GachaIcon->SetMakePixelPerfect(true);
}

void UIPageGachaShopGoodsContent::Setup(const Shared<CS_GachaShopGoods>& goods, PurchaseHandler handler) {
    mGachaGoods = goods;
    mGachaPurchaseHandler = std::move(handler);
    // Refresh can switch the cool-time on but never off. Without this reset, a row reused for
    // another product would keep the previous one's bar and covered price.
    ClearCooltime();
    Refresh();
}

void UIPageGachaShopGoodsContent::ClearCooltime() {
    mHasResetTime = false;
    SetShown(m_PriceDisable, false);
    SetShown(m_ProgressRoot, false);
}

void UIPageGachaShopGoodsContent::UnSet() {
    m_GachaIcon->UnSet();
    // With no product, OnLateUpdate and Refresh return at once, so an emptied row stays still
    // until the next Setup.
    mGachaGoods = nullptr;
    mIsFreeGachaTimer = false;
    ClearCooltime();
}

void UIPageGachaShopGoodsContent::UnInit() {
    m_GachaIcon->UnSet();
}

std::string UIPageGachaShopGoodsContent::LeftCountText() const {
    // Reads the product without a check, so callers make sure there is one first.
    return GlobalData::GetLocalizeText("PAGE_GachaShop_LeftCountFreeGacha", mFreeTextColor,
                                       Gacha().GetRemainDailyFreeGachaCount(mGachaGoods->gacha_type),
                                       static_cast<int>(mGachaGoods->daily_free_max_count));
}

std::string UIPageGachaShopGoodsContent::LeftTimeText(DateTime now) const {
    return GlobalData::GetLocalizeText("PAGE_GachaShop_LeftTimeFreeGacha", mFreeTextColor,
                                       HalvTime::Parser(mNextFreeGachaTime - now, false));
}

void UIPageGachaShopGoodsContent::Refresh() {
    if (!mGachaGoods) return;
    const CS_GachaShopGoods& goods = *mGachaGoods;
    const DateTime now = HalvTime::REAL_TIME();
    mLastCheckTime = now;
    mIsFreeGachaTimer = false;
    m_Title->SetText(UIColor::GetColorizePreSetString(goods.gacha_name, "GachaName"));

    const URLData::Image image = URLData::GetUIImage(goods.gacha_icon);
    // Refresh runs repeatedly for the same product, so the picture is reloaded only when its tag
    // differs from the one on show.
    if (m_GachaIcon->ImageTag() != image.tag) {
        m_GachaIcon->UnSet();
        m_GachaIcon->Setup(image.tag, image.url, image.file_path);
    }

    const std::string description = goods.gacha_description;
    std::string info;
    const bool mix = goods.HasFlag(eGachaShopGoodsFlag::IsGachaMix);
    // A price of 0 is free whatever the free-draw settings say. Otherwise the product must offer
    // free draws and the player's data must allow one now.
    const bool free_now = goods.gacha_price == 0 || (goods.IsFreeEnable() && Gacha().IsFreeGachaNow(mGachaGoods));
    if (free_now) {
        if (goods.daily_free_max_count > 0) {
            info = LeftCountText();
        } else if (!mix) {
            info = GlobalData::GetLocalizeText("PAGE_GachaShop_FreeGacha");
        }
        m_Price->SetAlignment(UILabel::Alignment::Center);
        m_Price->SetText(GlobalData::GetLocalizeText(mix ? "PAGE_GachaShop_FreeGachaMix" : "PAGE_GachaShop_FreeGacha"));
        m_PointIcon->SetAlpha(0);
    } else {
        if (goods.IsFreeEnable()) {
            mNextFreeGachaTime = Gacha().GetNextFreeGachaTime(mGachaGoods);
            // Equal times still count as waiting, and the timer then starts with nothing left.
            // OnLateUpdate tests the end the same way, so the two never disagree about whether the
            // countdown is over.
            if (mNextFreeGachaTime < now) {
                info = LeftCountText();
            } else {
                tmpCheckSeconds = 0;
                mIsFreeGachaTimer = true;
                info = LeftTimeText(now);
            }
        } else if (!goods.guaranty_text.empty()) {
            info = goods.guaranty_text;
        }
        std::string prefix;
        for (const auto& added : OrEmpty(goods.added_list)) {
            if (added->add_type == eShopAddType::HasCooltime) {
                const auto free = Gacha().GetFreeGachaData(goods.gacha_type);
                const DateTime end =
                    free ? free->last_free_gacha_time.AddMinutes(ToInt(added->value)) : DateTime::MinValue();
                // The cool-time runs from the last free draw. With a value of 30 and a draw at
                // 12:00 it ends at 12:30, so at 12:10 the bar appears with 20 minutes left, and at
                // 12:31 it doesn't appear. A player with no record for this gacha type has no
                // cool-time.
                if (free && !(end < now)) {
                    // The flag and both times are set before UpdateCooltime, which works out the
                    // text and the bar from them; the flag also decides below whether the price is
                    // covered.
                    mHasResetTime = true;
                    mHasPrevResetTime = free->last_free_gacha_time;
                    mHasNextResetTime = end;
                    SetShown(m_ProgressRoot, true);
                    m_ProgressForeground->SetActiveIndex(0);
                    m_ProgressIcon->SetActiveIndex(0);
                    m_ProgressIconTween->ResetToBeginning();
                    m_ProgressIconTween->PlayForward();
                    UpdateCooltime();
                }
            } else if (added->add_type == eShopAddType::HasDiscount) {
                // The discount is only a label in front of the price; gacha_price is printed as it
                // is, with nothing taken off here.
                prefix = GlobalData::GetLocalizeText("PAGE_GachaShop_PriceDiscountPrefix", ToInt(added->value));
            }
        }
        m_Price->SetAlignment(UILabel::Alignment::Right);
        m_Price->SetText(prefix + ToText(goods.gacha_price, "#,##0"));
        m_PointIcon->SetAlpha(1);
        m_PointIcon->SetupPointIcon(goods.point_type);
        SetShown(m_PriceDisable, mHasResetTime);
    }
    UpdateDescription(description, info);
    SetShown(m_ShowDetailDisable,
             goods.HasFlag(eGachaShopGoodsFlag::ShowDetailCard) || goods.HasFlag(eGachaShopGoodsFlag::ShowDetailMix));
}

void UIPageGachaShopGoodsContent::UpdateDescription(const std::string& description, const std::string& info) {
    // Two texts take the taller box, 82 by default, and one text the lower, 50. A lone text goes
    // into m_Description whichever of the two it is, so the second label is filled only when both
    // exist.
    if (!description.empty() && !info.empty()) {
        SetShown(m_DescriptionBG, true);
        m_DescriptionBG->SetHeight(RoundToInt(m_DescriptionHeight.y));
        m_Description->SetText(description);
        m_InfoText->SetText(info);
    } else if (!description.empty() || !info.empty()) {
        SetShown(m_DescriptionBG, true);
        m_DescriptionBG->SetHeight(RoundToInt(m_DescriptionHeight.x));
        m_Description->SetText(description.empty() ? info : description);
        m_InfoText->SetText("");
    } else {
        SetShown(m_DescriptionBG, false);
        m_Description->SetText("");
        m_InfoText->SetText("");
    }
}

void UIPageGachaShopGoodsContent::UpdateCooltime() {
    const DateTime now = HalvTime::REAL_TIME();
    m_ProgressText->SetText(GlobalData::GetLocalizeText("PAGE_GachaShop_PriceCooltimeDesc",
                                                        HalvTime::Parser(mHasNextResetTime - now, false)));
    m_Progress->SetValue(HalvTime::CalcRemainTimeValue(mHasPrevResetTime, mHasNextResetTime, true));
}

// The countdown to the next free draw and the cool-time are redrawn once a second, and a new day gives back the
// daily free draws.
void UIPageGachaShopGoodsContent::OnLateUpdate() {
    if (!mGachaGoods) return;
    // Unscaled time keeps the countdown going when the game's time scale changes. Whatever exceeds
    // a second is dropped, which does no harm because the texts are computed from the clock and
    // not from the number of ticks.
    tmpCheckSeconds += Time::UnscaledDelta();
    if (tmpCheckSeconds < 1) return;
    tmpCheckSeconds = 0;
    const DateTime now = HalvTime::REAL_TIME();
    if (mIsFreeGachaTimer) {
        // Without a description the countdown stands in its place, so it goes through the same box.
        UpdateDescription(mGachaGoods->gacha_description, LeftTimeText(now));
        // Refresh decides afresh what to show, a free draw or a price, and overwrites the expired
        // countdown written just above in the same tick.
        if (mNextFreeGachaTime < now) {
            mIsFreeGachaTimer = false;
            Refresh();
        }
    } else if (mHasResetTime) {
        UpdateCooltime();
        // The end of the cool-time only uncovers the price and hides the bar; the texts need no
        // full Refresh.
        if (now > mHasNextResetTime) ClearCooltime();
    }
    // mLastCheckTime moves only here and in Refresh, not on each tick, so the difference is
    // measured from the last refresh and can grow to a day.
    if (mGachaGoods && HalvTime::CalcDays(now, mLastCheckTime) >= 1) {
        mLastCheckTime = now;
        Refresh();
    }
}

void UIPageGachaShopGoodsContent::OnPurchaseClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (mGachaPurchaseHandler) mGachaPurchaseHandler(mGachaGoods);
}

void UIPageGachaShopGoodsContent::OnShowGachaListClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    if (!mGachaGoods) return;
    // ShowDetailCard wins when both flags are set. It asks the server and leaves the popup to the
    // answer's handler, while ShowDetailMix opens a reward list at once from the product's
    // gacha_idn. With neither flag, a touch only makes the sound.
    if (mGachaGoods->HasFlag(eGachaShopGoodsFlag::ShowDetailCard)) {
        C2G_GachaProductDetailGet request;
        request.detail_type = eGachaProductDetailType::GachaShop;
        request.gacha_type = mGachaGoods->gacha_type;
        request.is_forced = false;
        Network::Instance().Ask(request, Bind(this, &UIPageGachaShopGoodsContent::G2C_GachaProductDetailGetAckHandler));
    } else if (mGachaGoods->HasFlag(eGachaShopGoodsFlag::ShowDetailMix)) {
        const auto request = MakeShared<PopupGachaRewardListProperty>();
        request->m_RewardType = eREWARD_TYPE::GachaIDN;
        request->m_RewardValue = mGachaGoods->gacha_idn;
        request->m_Title = mGachaGoods->gacha_name;
        PopupManager::Instance().OpenPopup(request);
    }
}

void UIPageGachaShopGoodsContent::G2C_GachaProductDetailGetAckHandler(const G2C_GachaProductDetailGetAck& packet) {
    const auto detail = Gacha().GetGachaProductDetail(packet.gacha_type);
    // The row may have been emptied while the answer was on its way, so the product is then looked
    // up by the packet's gacha type. If the product or its detail can't be found, the player gets
    // a notice instead of the popup.
    const auto goods = mGachaGoods ? mGachaGoods : Gacha().GetGachaItem(packet.gacha_type);
    if (!detail || !goods) {
        AlarmManager::Instance().Show("PAGE_GachaShop_CannotShowDetail");
        return;
    }
    const auto request = MakeShared<PopupGachaProductProperty>();
    request->m_Title = goods->gacha_name;
    request->m_GachaProductDetailData = detail;
    PopupManager::Instance().OpenPopup(request);
}

}  // namespace zqd
