/*
 * Shows the cards offered for hire and reports the one picked to the popup's opener, with no gold
 * spent here. The request carries either a list of guild cards or a list of mercenaries, and which
 * of the two is set decides the titles, the refresh button and how rows are filled. The scroll
 * list calls back into OnRowsChanged, which hands an entry to a row, and the row works out the
 * price and its colour. A press on a row works the price out again, adds what is already promised,
 * and then either closes the popup with the pick or opens the gold purchase.
 */
#include "screens/guild/popup_guild_supporter_invite.h"

#include "base/checked.h"
#include "base/format.h"
#include "base/guards.h"
#include "battle/game_calculator.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/card_data.h"
#include "net/packets/dungeon.h"
#include "net/packets/guild.h"
#include "net/packets/guild_battle.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_dungeon_data.h"
#include "player/player_game_buff_data.h"
#include "player/player_guild_data.h"
#include "screens/shop/popup_purchase_gold.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "tables/card_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_card_small.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_game_buff_tip.h"

namespace zqd {

ZQD_DESCRIBE(UIGuildSupporterInviteListItem) {
    ZQD_FIELDS(m_CardParent, m_NicknameText, m_CardText, m_TypeText, m_Gold);
    ZQD_HANDLERS(OnEmployClicked);
}

ZQD_DESCRIBE(POPUP_GuildSupporterInvite) {
    ZQD_FIELDS(m_Title, m_Description, m_scrollview, m_MercenaryRefreshBtn);
    ZQD_HANDLERS(OnMercenaryRefreshClicked);
}

namespace {

// Without the dungeons' setting, a refresh waits this long after the last.
constexpr int kDefaultRefreshSeconds = 5;

// Shared by the price calculation and the tip on the price label, so the discount explained to the
// player is the one applied. A buff added for the raid belongs here, not in one of the two places.
const List<eGameBuffType> kRaidMercenaryBuffs{eGameBuffType::AllMercenaryDiscount,
                                              eGameBuffType::RaidPrisonBossMercenaryDiscount};

// Both the price label and the check on a press go through here, so they follow the same formula.
// The result depends on the card's fighting power and on how often it has been used, besides the
// guild's configuration.
int EmployCost(const CS_GuildSupportCardData& card) {
    const auto& config = PlayerGuildData::Instance().GuildConfig();
    const std::string formula =
        config && config->supporter_config ? config->supporter_config->employ_cost_formula : std::string();
    return GameCalculator::GetGuildSupportEmployCost(card.fighting_power, card.use_count, formula);
}

}  // namespace

// A row

void UIGuildSupporterInviteListItem::Init(const Ref<POPUP_GuildSupporterInvite>& popup) {
    // The row holds this card widget until UnInit gives it up with Reset. SetupCard uses it
    // without a check, so Init has to run before a row is set up.
    mCard = PrefabManager::Instance().TakeUI<UI_CardSmall>(m_CardParent);
    mCard->AddWidgetsDepth(0, 50);
    mParentPopup = popup;
}

void UIGuildSupporterInviteListItem::UnInit() {
    mCard.Reset();
    mGuildSupporterData = nullptr;
    mMercenaryData = nullptr;
    mParentPopup = nullptr;
}

void UIGuildSupporterInviteListItem::SetupCard(int card_idn, int level, int enchant, const std::string& nickname) {
    m_NicknameText->SetText(PlayerText(nickname));
    // A card number missing from the card table still gets a row, with the owner's name and a
    // placeholder text. The return comes before the card widget is touched, because its setup and
    // the texts below need the table entry.
    const Shared<CardInfo> info = CardInfoManager::Instance().GetInfoByIntKey(card_idn);
    if (!info) {
        m_CardText->SetText("invalid");
        m_TypeText->SetText("");
        return;
    }
    mCard->Setup(info, level, enchant, false);
    m_CardText->SetText(Format("Lv.{0} {1}", level, GlobalData::GetLocalizeText(info->NameKey)));
    m_TypeText->SetText(Format("{0} {1}", PlayerCardData::GetCardTypeName(info->GetMainCardType()),
                               PlayerCardData::GetRaceName(info->RaceType)));
}

// The price shown, in red while the gold falls short of the price charged and what is already promised.
void UIGuildSupporterInviteListItem::ShowPrice(int shown, int charged) {
    // The label shows the price of this card alone, while the colour answers for the whole bill.
    // With 1000 gold, 800 already promised and a charge of 300, the sum is 1100, so the label
    // reads 300 in red. With 700 promised the sum is exactly 1000 and the label stays white.
    const int needed = SaturatingAdd(charged, mParentPopup->AlreadySupporterTotalPrice());
    const bool short_of_gold = PlayerData::Instance().GetPoint(ePOINT_TYPE::Gold) < needed;
    m_Gold->SetText(UIColor::GetColorizePreSetString(
        ToText(shown, "N0"), short_of_gold ? UIColor::eCOLOR_PRE_SET::Red : UIColor::eCOLOR_PRE_SET::White));
}

void UIGuildSupporterInviteListItem::SetupGuildSupport(const Shared<CS_GuildSupportCardData>& card) {
    mGuildSupporterData = card;
    // At most one of the two data pointers may be set, since a press looks at the guild card
    // first. A row that kept an old guild card while showing a mercenary would hire the wrong one,
    // so both setup methods clear the other pointer.
    mMercenaryData = nullptr;
    SetupCard(card->card_idn, card->level, card->enchant, card->nickname);
    const int cost = EmployCost(*card);
    ShowPrice(cost, cost);
}

void UIGuildSupporterInviteListItem::SetupMercenary(eBattleMode battle_mode,
                                                    const Shared<CS_SupportMercenaryCardData>& card) {
    mMercenaryData = card;
    mBattleMode = battle_mode;
    mGuildSupporterData = nullptr;
    SetupCard(card->card_idn, card->level, card->enchant, card->nickname);
    const bool raid = battle_mode == eBattleMode::Raid;
    // In a raid the label keeps the price before discounts, while the colour is judged by the
    // discounted one. A mercenary listed at 500 and discounted to 400 therefore shows 500, in
    // white as soon as the gold covers 400 plus what is promised.
    ShowPrice(card->price_gold,
              raid ? POPUP_GuildSupporterInvite::RaidMercenaryPrice(card->price_gold) : card->price_gold);
    if (raid) UIGameBuffTip::CheckGameBuffTip(&m_Gold->Object(), card->price_gold, false, kRaidMercenaryBuffs);
}

void UIGuildSupporterInviteListItem::OnEmployClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    int price = 0;
    int64_t index = 0;
    int card_idn = 0;
    // Goes into the gold check together with the sum, so that guild support and battle mercenaries
    // are told apart there.
    auto contents = ePointMixDisableContents::None;
    if (mGuildSupporterData) {
        // The price is worked out anew on the press instead of being kept from drawing, with the
        // same calls that chose the label's colour. A change to the price rule must reach both
        // places.
        price = EmployCost(*mGuildSupporterData);
        index = mGuildSupporterData->account_idx;
        card_idn = mGuildSupporterData->card_idn;
        contents = ePointMixDisableContents::GuildSupport;
    } else if (mMercenaryData) {
        price = mBattleMode == eBattleMode::Raid
                    ? POPUP_GuildSupporterInvite::RaidMercenaryPrice(mMercenaryData->price_gold)
                    : mMercenaryData->price_gold;
        index = mMercenaryData->mercenary_idx;
        card_idn = mMercenaryData->card_idn;
        contents = ePointMixDisableContents::BattleMercenary;
    }
    // A cost that the formula could not give is the largest number, which no gold pays.
    const int total = SaturatingAdd(price, mParentPopup->AlreadySupporterTotalPrice());
    if (PlayerData::Instance().IsEnoughPoint(ePOINT_TYPE::Gold, total, contents)) {
        return mParentPopup->OnInviteSuppoter(index, card_idn);
    }
    // Nothing is picked on this path. The popup stays open, and after the purchase popup closes
    // the player has to press the row again.
    POPUP_PurchaseGold::OpenPopup(Bind(mParentPopup, &POPUP_GuildSupporterInvite::OnPurchasePopupClose));
}

// The popup

void POPUP_GuildSupporterInvite::OpenPopupGuildRaidSupport(SharedList<Shared<CS_GuildSupportCardData>> list,
                                                           int already_total_price, delegatePopupCallback callback) {
    // The mercenary list and the refresh callback stay unset, which is what marks this request as
    // the guild's.
    const auto request = MakeShared<PopupGuildSupporterInviteProperty>();
    request->m_BattleMode = eBattleMode::Raid;
    request->m_GuildSupportList = std::move(list);
    request->m_AlreadySupporterTotalPrice = already_total_price;
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_GuildSupporterInvite::OpenPopupBattleSupportMercenary(eBattleMode battle_mode,
                                                                 SharedList<Shared<CS_SupportMercenaryCardData>> list,
                                                                 int already_total_price,
                                                                 delegatePopupCallback callback,
                                                                 RefreshCallback refresh_callback) {
    const auto request = MakeShared<PopupGuildSupporterInviteProperty>();
    request->m_BattleMode = battle_mode;
    request->m_MercenaryList = std::move(list);
    request->m_AlreadySupporterTotalPrice = already_total_price;
    request->m_Callback = std::move(callback);
    request->m_RefreshCallback = std::move(refresh_callback);
    PopupManager::Instance().OpenPopup(request);
}

int POPUP_GuildSupporterInvite::RaidMercenaryPrice(int price_gold) {
    return PlayerGameBuffData::Instance().CalcBuffValueMulti(price_gold, true, kRaidMercenaryBuffs);
}

int POPUP_GuildSupporterInvite::RowCount() const {
    // The guild list wins if it is set, in the same order that Init and OnRowsChanged use. An
    // empty list still counts as set, so it keeps its titles and gives zero rows.
    if (mProp->m_GuildSupportList) return mProp->m_GuildSupportList->Count();
    return mProp->m_MercenaryList ? mProp->m_MercenaryList->Count() : 0;
}

void POPUP_GuildSupporterInvite::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    if (mProp->m_GuildSupportList) {
        m_Title->SetText("POPUP_GuildSupporterInvite_Title");
        m_Description->SetText("POPUP_GuildSupporterInvite_Description");
        m_MercenaryRefreshBtn->SetAlpha(0);
    } else if (mProp->m_MercenaryList) {
        m_Title->SetText("POPUP_GuildSupporterInvite_TitleMercenary");
        m_Description->SetText("POPUP_GuildSupporterInvite_SupportDescriptMercenary");
        m_MercenaryRefreshBtn->SetAlpha(1);
    } else {
        m_Title->SetText("");
        m_Description->SetText("");
        m_MercenaryRefreshBtn->SetAlpha(0);
    }
    InitRowList<UIGuildSupporterInviteListItem>(*m_scrollview, this, RowCount(),
                                                Bind(this, &POPUP_GuildSupporterInvite::OnRowsChanged));
}

void POPUP_GuildSupporterInvite::Begin() {
    PopupBase::Begin();
    m_scrollview->Refresh(RowCount());
}

void POPUP_GuildSupporterInvite::UnInit() {
    // The rows go first, while the popup that they refer to has not yet been torn down by its
    // base.
    m_scrollview->ItemDestroy();
    PopupBase::UnInit();
}

// The guild's rows are drawn only while the guild's list of lent cards is held.
void POPUP_GuildSupporterInvite::OnRowsChanged(const Items& items) {
    const bool guild = mProp->m_GuildSupportList != nullptr;
    if (guild && !PlayerGuildData::Instance().GuildSupporterCardList()) return;
    for (const auto& item : items) {
        // Rows that are not marked for a refresh keep what they show, which saves working out
        // their prices again.
        if (!item->NeedRefresh) continue;
        const int index = item->Index();
        const auto row = item->ItemComponent<UIGuildSupporterInviteListItem>();
        // The index is checked against the list as it is now, because RefreshMercenaryList can
        // swap in a shorter one. With three entries, indexes 0 to 2 are drawn and an item at index
        // 3 is passed over.
        if (guild && mProp->m_GuildSupportList->HasIndex(index)) {
            row->SetupGuildSupport((*mProp->m_GuildSupportList)[index]);
        } else if (!guild && mProp->m_MercenaryList && mProp->m_MercenaryList->HasIndex(index)) {
            row->SetupMercenary(mProp->m_BattleMode, (*mProp->m_MercenaryList)[index]);
        }
    }
}

void POPUP_GuildSupporterInvite::RefreshMercenaryList(const SharedList<Shared<CS_SupportMercenaryCardData>>& list) {
    // The list is replaced in the request itself, because RowCount and OnRowsChanged both read it
    // from there. That has to happen before the scroll list is refreshed, or the old count and
    // entries would be used.
    if (list) mProp->m_MercenaryList = list;
    m_scrollview->Refresh(RowCount());
    m_scrollview->ResetPosition();
}

void POPUP_GuildSupporterInvite::OnInviteSuppoter(int64_t index, int card_idn) {
    CloseWith(kYes, {index, card_idn});
}

void POPUP_GuildSupporterInvite::OnPurchasePopupClose() {
    // The entries are the same, so no new count is given. The redraw is for the price colours,
    // which depend on the gold the player now has.
    m_scrollview->Refresh();
}

void POPUP_GuildSupporterInvite::OnMercenaryRefreshClicked() {
    const auto& config = PlayerDungeonData::Instance().DungeonConfig();
    const int timeout = config ? config->support_refresh_timeout : kDefaultRefreshSeconds;
    const DateTime now = HalvTime::REAL_TIME();
    // With a wait of 5 seconds and a last refresh at 12:00:00, a press at 12:00:04 is refused and
    // one at 12:00:05 goes through. The first press passes because the stored time starts at the
    // lowest date.
    if (mLastSupportRefreshTime.AddSeconds(timeout) > now) {
        return AlarmManager::Instance().Show("POPUP_GuildSupporterInvite_SupportRefreshTimeoutAlarm");
    }
    // Stamped when the refresh is asked for, not when a list arrives, so a slow answer does not
    // let further presses through. A refused press returns earlier and does not lengthen the wait.
    mLastSupportRefreshTime = now;
    // The popup passes itself along so that the opener can hand the new list to
    // RefreshMercenaryList. Guild requests carry no callback, hence the check.
    if (mProp->m_RefreshCallback) mProp->m_RefreshCallback(this);
}

}  // namespace zqd
