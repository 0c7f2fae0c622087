/*
 * Shows the player's currencies in one scroll list and a short row of purchase buttons in another.
 * Begin fixes which currencies appear and in what order; Show builds the currency rows and Hide
 * destroys them, while the purchase rows last from Begin to UnInit. A currency row listens to the
 * global point event and sends both its first value and later changes through OnUpdatePoint. That
 * method picks a plain amount, an amount with its maximum, or a countdown that OnLateUpdate then
 * redraws.
 */
#include "screens/inventory/ui_page_inventory_point.h"

#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/currency.h"
#include "player/player_data.h"
#include "qjlib/qjx_util.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "ui/anim/sound_manager.h"
#include "ui/tooltips/tooltip_dynamic_text_property.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

ZQD_DESCRIBE(UIInventoryPointContent) {
    ZQD_FIELDS(m_PointIcon, m_PointLabel, m_PointText);
    ZQD_HANDLERS(OnClick);
}

ZQD_DESCRIBE(UIInventoryPointPurchseContent) {
    ZQD_FIELDS(m_StoreIcon, m_PointLabel);
    ZQD_HANDLERS(OnClick);
}

ZQD_DESCRIBE(UIPageInventoryPoint) {
    ZQD_FIELDS(m_Root, m_PurchaseScrollView, m_PointScrollView);
}

namespace {

// These types show their amount against a maximum and can show a countdown; the others show just a
// number.
bool IsRecharging(ePOINT_TYPE type) {
    return type == ePOINT_TYPE::SP || type == ePOINT_TYPE::RP || type == ePOINT_TYPE::AP || type == ePOINT_TYPE::TP ||
           type == ePOINT_TYPE::RP2;
}

}  // namespace

// A currency

void UIInventoryPointContent::Init() {
    // A second Init without this guard would add the handler again, and each update would then be
    // handled twice.
    if (mSubscribed) return;
    PlayerData::g_OnUpdatePoint += Bind(this, &UIInventoryPointContent::OnUpdatePoint);
    mSubscribed = true;
}

void UIInventoryPointContent::UnInit() {
    // Stops the countdown even when the row was never subscribed, hence its place before the
    // guard.
    mRunLateUpdate = false;
    if (!mSubscribed) return;
    PlayerData::g_OnUpdatePoint -= Bind(this, &UIInventoryPointContent::OnUpdatePoint);
    mSubscribed = false;
}

void UIInventoryPointContent::Setup(ePOINT_TYPE point_type) {
    // Must be set before the OnUpdatePoint call below, which ignores updates for a type other than
    // the row's own.
    mPointType = point_type;
    m_PointIcon->SetupPointIcon(point_type);
    m_PointLabel->SetText("COMMON_Point_" + EnumName(point_type));
    const Shared<PlayerData::PointData> point = PlayerData::Instance().GetPointData(point_type);
    // A currency the player has no data for counts as 0 of 0.
    OnUpdatePoint(point_type, point ? point->m_Point : 0, point ? point->m_MaxPoint : 0);
}

void UIInventoryPointContent::OnUpdatePoint(ePOINT_TYPE type, int value, int max) {
    // The event is shared by the currency rows, so each one hears about changes to currencies it
    // does not show.
    if (type != mPointType) return;
    // Cleared on each update of this currency, so a countdown ends when the amount changes; it is
    // switched on again below if the amount is still zero. This also stops the countdown of a
    // former currency when Setup reuses the row.
    mRunLateUpdate = false;
    if (!IsRecharging(type)) {
        // Groups the thousands without decimals, so 1234567 reads 1,234,567.
        m_PointText->SetText(Format("{0:N0}", value));
        return;
    }
    PlayerData& account = PlayerData::Instance();
    const Shared<CS_PointChargeConfig> config = account.GetPointChargetConfig(type);
    if (config && value == 0 && config->IsAutoCharge()) {
        const Shared<PlayerData::PointData> point = account.GetPointData(type);
        // Counts from the last charge and not from now: a last charge at 12:00:00 with 300 seconds
        // gives 12:05:00, whenever the row is opened.
        mNextChargeTime = point->m_LastChargeTime + TimeSpan::FromSeconds(config->auto_charge_time);
        mRunLateUpdate = true;
        // Makes the next late update write the text at once; without it the label could keep its
        // old content for up to a second.
        mForceLateUpdate = true;
        return;
    }
    m_PointText->SetText(Format("{0} / {1}", value, max));
}

// The countdown does not stop by itself at zero: the next change of the amount stops it.
void UIInventoryPointContent::OnLateUpdate() {
    if (!mRunLateUpdate) return;
    tmpCheckSeconds += Time::UnscaledDelta();
    // Redraws about once a second: with frames of 0.4 s the sum goes 0.4, 0.8, 1.2 and the third
    // frame writes. Unscaled time keeps this going when game time is slowed or paused.
    if (tmpCheckSeconds <= 1 && !mForceLateUpdate) return;
    mForceLateUpdate = false;
    tmpCheckSeconds = 0;
    // Recomputed from the clock on each redraw, so the part of a second lost by resetting the sum
    // to zero does not build up as an error.
    const std::string left = HalvTime::ParserTimeFormat(mNextChargeTime - HalvTime::REAL_TIME());
    m_PointText->SetText(UIColor::GetColorizePreSetString(GlobalData::GetLocalizeText("PAGE_Inventory_LeftTime", left),
                                                          UIColor::eCOLOR_PRE_SET::Red));
}

void UIInventoryPointContent::OnClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    if (mPointType == ePOINT_TYPE::None) return;
    const auto property = TooltipProperty::POP<TooltipDynamicTextProperty>();
    property->SetCharacterSpacing(0, 4);
    const std::string key = "Tooltip_Point_" + EnumName(mPointType);
    const Shared<CS_PointChargeConfig> config = PlayerData::Instance().GetPointChargetConfig(mPointType);
    // A currency that charges by itself passes its interval and amount into the text, so its
    // localized string needs places for both; the others use the string as it stands.
    const std::string text = config && config->IsAutoCharge()
                                 ? GlobalData::GetLocalizeText(key, QJX_Util::Seconds2Minutes(config->auto_charge_time),
                                                               static_cast<int>(config->auto_charge_count))
                                 : GlobalData::GetLocalizeText(key);
    property->Setup(m_PointIcon->Object().GetComponent<UIWidget>(), {text});
    TooltipManager::Instance().Open(property);
}

// A purchase

void UIInventoryPointPurchseContent::Setup(ePOINT_TYPE point_type) {
    mPointType = point_type;
    // Sprite and text key are built from the enum name, as in icon_storeGold, so a new purchase
    // type needs both under matching names.
    m_StoreIcon->SetSpriteName("icon_store" + EnumName(point_type));
    m_PointLabel->SetText("PAGE_Inventory_Purchase_" + EnumName(point_type));
}

void UIInventoryPointPurchseContent::OnClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    PlayerData::Instance().PurchasePoint(mPointType);
}

// The tab

int UIPageInventoryPoint::GetSortLevel(ePOINT_TYPE point_type) {
    // Lower levels come first. A type not listed gets 99, which places it after AP at 90 and
    // before TP at 100; several such types tie with each other.
    switch (point_type) {
        case ePOINT_TYPE::Gold: return 10;
        case ePOINT_TYPE::Gem: return 20;
        case ePOINT_TYPE::BlueGem: return 21;
        case ePOINT_TYPE::Ether: return 30;
        case ePOINT_TYPE::BP: return 40;
        case ePOINT_TYPE::Honor: return 50;
        case ePOINT_TYPE::SweepTicket: return 60;
        case ePOINT_TYPE::SP: return 70;
        case ePOINT_TYPE::RP: return 80;
        case ePOINT_TYPE::RP2: return 85;
        case ePOINT_TYPE::AP: return 90;
        case ePOINT_TYPE::TP: return 100;
        case ePOINT_TYPE::GCP: return 110;
        default: return 99;
    }
}

List<ePOINT_TYPE> UIPageInventoryPoint::ShownPoints(const List<ePOINT_TYPE>& hidden) {
    List<ePOINT_TYPE> points;
    for (const ePOINT_TYPE type : EnumValues<ePOINT_TYPE>()) {
        if (type == ePOINT_TYPE::None || hidden.Contains(type)) continue;
        points.Add(type);
    }
    points.Sort([](ePOINT_TYPE a, ePOINT_TYPE b) { return GetSortLevel(a) < GetSortLevel(b); });
    return points;
}

void UIPageInventoryPoint::Begin() {
    UIPageInventoryTabBody::Begin();
    mPurchase = {ePOINT_TYPE::SP, ePOINT_TYPE::Gold, ePOINT_TYPE::Gem};
    // Worked out once here, so a later change to the hidden currencies does not reach the list
    // until Begin runs again.
    mPointList = ShownPoints(PlayerData::Instance().InventoryHidePoints());
    // No init or uninit callbacks are passed, as a purchase row subscribes to nothing. The list
    // has to be filled first because its count is read here.
    m_PurchaseScrollView->Init(mPurchase.Count(), {}, {}, Bind(this, &UIPageInventoryPoint::OnPurchaseChangeCallback));
}

void UIPageInventoryPoint::Show() {
    UIPageInventoryTabBody::Show();
    m_Root->SetAlpha(1);
    m_PurchaseScrollView->ResetPosition();
    // Unlike the purchase rows, these need a paired init and uninit, which add and remove their
    // handler on the point event.
    m_PointScrollView->Init(mPointList.Count(), Bind(this, &UIPageInventoryPoint::OnPointInitCallback),
                            Bind(this, &UIPageInventoryPoint::OnPointUnInitCallback),
                            Bind(this, &UIPageInventoryPoint::OnPointchangeCallback));
    Refresh();
}

void UIPageInventoryPoint::Hide() {
    UIPageInventoryTabBody::Hide();
    m_Root->SetAlpha(0);
    m_PointScrollView->ResetPosition();
    m_PointScrollView->ItemDestroy();
}

void UIPageInventoryPoint::Refresh() {
    m_PurchaseScrollView->Refresh(mPurchase.Count());
    m_PointScrollView->Refresh(mPointList.Count());
}

void UIPageInventoryPoint::UnInit() {
    // Without Begin the purchase list was never initialised, so there is nothing to destroy.
    if (!mIsBeginRun) return;
    m_PurchaseScrollView->ItemDestroy();
    m_PointScrollView->ItemDestroy();
}

void UIPageInventoryPoint::OnPurchaseChangeCallback(const Items& items) {
    FillRows<UIInventoryPointPurchseContent>(
        items, mPurchase, [](UIInventoryPointPurchseContent& row, const auto& entry) { row.Setup(entry); });
}

void UIPageInventoryPoint::OnPointInitCallback(const Items& items) {
    for (const auto& item : items) item->ItemComponent<UIInventoryPointContent>()->Init();
}

void UIPageInventoryPoint::OnPointUnInitCallback(const Items& items) {
    // Has to mirror the init callback: a row destroyed while still subscribed would leave the
    // event holding a handler to it.
    for (const auto& item : items) item->ItemComponent<UIInventoryPointContent>()->UnInit();
}

void UIPageInventoryPoint::OnPointchangeCallback(const Items& items) {
    // Setup reads the current amount itself, so a row is right as soon as it is filled and need
    // not wait for the next point event.
    FillRows<UIInventoryPointContent>(items, mPointList,
                                      [](UIInventoryPointContent& row, const auto& point) { row.Setup(point); });
}

}  // namespace zqd
