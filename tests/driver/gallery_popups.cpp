// The gallery's popups that open with the sample account's own records, as the game's screens open them.
#include <functional>
#include <memory>
#include <string>

#include "net/packets/account_login.h"
#include "net/packets/card_data.h"
#include "net/packets/reward.h"
#include "player/player_card_data.h"
#include "player/player_equip_data.h"
#include "player/player_game_item_data.h"
#include "screens/cards/card_detail_popup_link.h"
#include "screens/cards/popup_card_book_detail.h"
#include "screens/cards/popup_card_detail.h"
#include "screens/cards/popup_card_disassemble.h"
#include "screens/cards/popup_card_discussion.h"
#include "screens/cards/popup_card_make.h"
#include "screens/cards/popup_card_quick_apply.h"
#include "screens/cards/popup_key_card_set.h"
#include "screens/cards/popup_skill.h"
#include "screens/equipment/popup_equipment.h"
#include "screens/inventory/popup_gift_box_select_open.h"
#include "screens/inventory/popup_item_management.h"
#include "screens/inventory/popup_item_sell.h"
#include "screens/inventory/popup_pick_up_item.h"
#include "screens/inventory/popup_rune_mix.h"
#include "screens/inventory/popup_use_item.h"
#include "screens/lobby/popup_unlock_contents.h"
#include "screens/pvp/friend_pvp/popup_pvp_block_user.h"
#include "screens/pvp/popup_arena_reward.h"
#include "screens/settings/popup_customer_support.h"
#include "screens/settings/popup_setting.h"
#include "screens/shop/popup_gem_gifts.h"
#include "screens/shop/popup_purchase_blue_gem.h"
#include "screens/shop/popup_purchase_gold.h"
#include "screens/shop/popup_purchase_sp.h"
#include "system/global_data.h"
#include "tables/account_level_info.h"
#include "tables/card_info.h"
#include "tables/equipment_info.h"
#include "tests/driver/gallery_samples.h"
#include "tests/driver/journey.h"
#include "title/login/popup_login.h"
#include "title/login/popup_nickname.h"
#include "title/login/popup_world_select.h"
#include "title/popup_terms_and_conditions.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_input_text.h"
#include "ui/framework/popup_message.h"
#include "ui/framework/popup_number_input.h"

namespace zqd::driver {
namespace {

// The sample account's first card, and its first piece of equipment, worn or not.
const Shared<CS_CardData>& FirstCard() {
    // Called inside the samples' lambdas, so the card is looked up when a sample opens and not
    // when the table below is built; by then the account must be signed in and own a card.
    return PlayerCardData::Instance().CardList().First();
}
// Returned by value, since the list of pairs is a local that ends with this call.
Shared<EquipmentPairDataInfo> FirstEquipment() {
    const auto pairs = PlayerEquipData::Instance().CreatePairData();
    // An empty list stops here with an error that says what is lacking, before First() is asked
    // for an element.
    if (pairs.IsEmpty()) throw Error("the sample account has no equipment");
    return pairs.First();
}

// The equipment popup of the sample account's first piece that has what `has` looks for, on the tab that shows it,
// which a piece without it does not offer.
GallerySample EquipmentTab(std::function<bool(const EquipmentInfo&)> has, const char* what, std::string tab) {
    // The predicate and the tab's name are moved into the closure because the sample sits in a
    // table that outlives this call. `what` stays a bare pointer, which holds as long as callers
    // pass string literals, as both do. There is no `close`, for the popup is all that this opens.
    return {.open = [has = std::move(has), what, tab = std::move(tab)](Journey& journey) {
        const auto pairs = PlayerEquipData::Instance().CreatePairData();
        // A pair can come without its m_Info, so that is tested before `has` is given the info it
        // points to.
        const auto equipment = pairs.Find([&](const auto& pair) { return pair->m_Info && has(*pair->m_Info); });
        if (!equipment) throw Error(std::string("the sample account has no equipment with ") + what);
        POPUP_Equipment::OpenPopupInInventory(equipment->m_Info->IDN, equipment->m_ExpandIDN, {}, {});
        // The popup must be up before the tap, as the tab is a part of it.
        journey.Run("expect popup POPUP_Equipment");
        journey.Run("tap " + tab);
        // Gives the tab half a second after the tap before `open` returns and the picture can
        // follow.
        journey.Wait(0.5f);
    }};
}

// The first content that a level opens with a popup of its own, as a level-up's result shows it.
Shared<CS_ClientUnlockContent> FirstUnlock() {
    const auto contents = AccountLevelInfoManager::Instance().GetUnlockContentList();
    // The choice follows the order of the unlock list: contents without the flag are passed over,
    // so a change to the level table can change which one the picture shows.
    const auto first =
        OrEmpty(contents).Find([](const Shared<CS_ClientUnlockContent>& each) { return each->show_unlocked_popup; });
    if (!first) throw Error("no level opens a content with a popup");
    return first;
}

// A skill of the sample cards that chains from another.
constexpr int kCoupDeGrace = 24;

// Building this array is what registers the samples: each element's constructor puts its name and
// sample into the map that FindGallerySample searches, and the array itself is not read again.
// This happens during static initialisation, before any account is signed in, so whatever needs
// the account's records must stay inside a lambda, which runs only when its sample is opened. A
// name may stand once over all the sample files; a second one throws.
const AddGallerySample kSamples[] = {
    {"POPUP_CardDetail", Opens([] {
         POPUP_CardDetail::OpenPopup(FirstCard()->card_idn, eBattleMode::WorldDungeon, 1, {}, {}, {}, {}, {});
     })},
    {"POPUP_CardBookDetail", Opens([] { POPUP_CardBookDetail::OpenPopup(FirstCard()->card_idn, false, {}, {}); })},
    {"POPUP_CardDisassemble", Opens([] { POPUP_CardDisassemble::OpenPopup(FirstCard(), {}); })},
    {"POPUP_CardDiscussion", Opens([] { POPUP_CardDiscussion::OpenPopup(FirstCard()->card_idn); })},
    {"POPUP_CardQuickApply", Opens([] { POPUP_CardQuickApply::Open(FirstCard()->card_idn, {}); })},
    {"POPUP_Equipment", Opens([] {
         // Kept in a local so that both numbers below come from the same piece, and because each
         // call of FirstEquipment builds the whole list of pairs anew. The samples for managing,
         // selling and picking up an item do the same.
         const auto equipment = FirstEquipment();
         POPUP_Equipment::OpenPopupInInventory(equipment->m_Info->IDN, equipment->m_ExpandIDN, {}, {});
     })},
    {"UIPopupEquipmentSkill",
     EquipmentTab([](const EquipmentInfo& info) { return info.HasEquipSkill(); }, "a skill", "SkillTab")},
    {"UIPopupEquipmentSetEffect",
     EquipmentTab([](const EquipmentInfo& info) { return info.HasEquipmentSet(false); }, "a set", "SetTab")},
    {"POPUP_ItemManagement", Opens([] {
         const auto equipment = FirstEquipment();
         POPUP_ItemManagement::OpenPopupOnEquipment(equipment->m_Info->IDN, equipment->m_ExpandIDN, 0, {}, {});
     })},
    {"POPUP_ItemSell", Opens([] {
         const auto equipment = FirstEquipment();
         // The kind, Equipment, goes with the two numbers after it, which are a piece's IDN and
         // expand IDN; another kind of item would need its own numbers here.
         POPUP_ItemSell::OpenPopup(eSELLABLE_POPUP_TYPE::Sell, eSELLABLE_ITEM_TYPE::Equipment, equipment->m_Info->IDN,
                                   equipment->m_ExpandIDN, {});
     })},
    {"POPUP_PickUpItem", Opens([] {
         const auto equipment = FirstEquipment();
         POPUP_PickUpItem::OpenPopup(eSELLABLE_ITEM_TYPE::Equipment, equipment->m_Info->IDN, equipment->m_ExpandIDN,
                                     false, {});
     })},
    {"Alarm", Opens([] { AlarmManager::Instance().Show("PAGE_Friend_InGameListFull"); })},
    {"POPUP_GiftBoxSelectOpen", Opens([] { POPUP_GiftBoxSelectOpen::OpenPopup(10, {}); })},
    {"POPUP_UseItem", Opens([] { POPUP_UseItem::OpenPopup(); })},
    {"POPUP_UnlockContents", Opens([] { POPUP_UnlockContents::OpenPopup(FirstUnlock(), {}); })},
    {"POPUP_PvPBlockUser", Opens([] { POPUP_PvPBlockUser::OpenPopup({}); })},
    {"POPUP_ArenaReward", Opens([] { POPUP_ArenaReward::OpenPopup(); })},
    {"POPUP_Setting", Opens([] { POPUP_Setting::OpenPopup(); })},
    {"POPUP_CustomerSupport", Opens([] { POPUP_CustomerSupport::OpenPopup(); })},
    {"POPUP_GemGifts", Opens([] { POPUP_GemGifts::OpenPopup({}); })},
    {"POPUP_PurchaseBlueGem", Opens([] { POPUP_PurchaseBlueGem::OpenPopup(); })},
    {"POPUP_PurchaseGold", Opens([] { POPUP_PurchaseGold::OpenPopup(); })},
    {"POPUP_PurchaseSP", Opens([] { POPUP_PurchaseSP::OpenPopup(); })},
    {"POPUP_TermsAndConditions",
     Opens([] { POPUP_TermsAndConditions::OpenPopup(POPUP_TermsAndConditions::POPUP_TYPE::SETTING, {}); })},
    {"POPUP_WorldSelect",
     Opens([] { POPUP_WorldSelect::OpenPopup(POPUP_WorldSelect::eOpenType::CurrentConnectedWorldInfo, {}); })},
    {"POPUP_Login", Opens([] { POPUP_Login::OpenPopupIDPW({}, true); })},
    {"POPUP_Nickname", Opens([] { POPUP_Nickname::OpenPopupCreate({}); })},
    {"POPUP_NumberInput", Opens([] { POPUP_NumberInput::OpenPopup(12, 1, 99, nullptr, {}); })},
    // The Japanese edition's pad, opened as that edition opens it, with its count in the field.
    {"POPUP_NumberInput-JP",
     [] {
         // `open` and `close` are separate functions, so they share the region through this
         // pointer: what one stores, the other reads. The outer lambda is called on the spot and
         // only makes the pointer and the sample; the region itself is read when the sample opens.
         const auto region = std::make_shared<eGlobalType>();
         return GallerySample{.open =
                                  [region](Journey&) {
                                      *region = GlobalData::g_GlobalType();
                                      // Set after the old region is saved, or `close` would put JP
                                      // back, and before the popup opens, so that it opens under
                                      // JP. The region is global, so without `close` the samples
                                      // shown later would run under JP too.
                                      GlobalData::SetGlobalType(eGlobalType::JP);
                                      // The same count of 12 between 1 and 99 as in the sample
                                      // above, so the two pictures differ by the region alone.
                                      POPUP_NumberInput::OpenPopup(12, 1, 99, nullptr, {});
                                  },
                              .close = [region](Journey&) { GlobalData::SetGlobalType(*region); }};
     }()},
    {"POPUP_InputText", Opens([] {
         POPUP_InputText::OpenPopup("POPUP_Setting_Coupon_Title", "POPUP_Setting_Coupon_Description", "", 20, nullptr);
     })},
    {"POPUP_Skill", Opens([] { POPUP_Skill::OpenPopup(kCoupDeGrace, false, false, true, {}); })},
    {"POPUP_RuneMix", Opens([] { POPUP_RuneMix::OpenPopup(FirstEquipment()->m_Info->IDN, {}, {}); })},
    {"POPUP_KeyCardSet", Opens([] {
         // The popup is given two different cards, the first and the one at index 1, so the
         // account needs at least two.
         const auto& cards = PlayerCardData::Instance().CardList();
         POPUP_KeyCardSet::OpenPopup(cards.First(), cards[1], {});
     })},
    {"POPUP_Message", Opens([] {
         // Two buttons with different answers, kNo and kYes, show the message in its form as a
         // question.
         POPUP_Message::OpenPopup(true, "Will you leave the camp tonight?",
                                  {{kNo, "POPUP_NO", true}, {kYes, "POPUP_YES", true}}, {});
     })},
};

}  // namespace
}  // namespace zqd::driver
