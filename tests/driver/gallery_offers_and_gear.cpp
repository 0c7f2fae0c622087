// The gallery's popups and pages of offers, equipment growth, the card pieces' guarantee and the web view, each opened
// as the game opens it, with the sample account's own records and the stand-in's offers.
#include "client/network.h"
#include "net/packets/card_data.h"
#include "net/packets/equipment.h"
#include "net/packets/purchase.h"
#include "platform/device_services.h"
#include "platform/local_services.h"
#include "player/player_card_data.h"
#include "player/player_equip_data.h"
#include "player/player_package_data.h"
#include "screens/cards/popup_card_piece_extraction_list.h"
#include "screens/equipment/popup_equipment_promotion.h"
#include "screens/equipment/popup_equipment_skill.h"
#include "shell/game_main.h"
#include "tables/equipment_info.h"
#include "tests/driver/gallery_samples.h"
#include "tests/driver/journey.h"
#include "ui/framework/popup_webview.h"

namespace zqd::driver {
namespace {

// The sample account's card that wears the promotable ring, and its weapon, whose first skill slot is still closed.
constexpr int kRingBearer = 3;
constexpr int kSwordBearer = 1;
// A weapon of the sample account's with a skill in its first slot, and another skill of that slot's group.
constexpr int kSkilledWeapon = -1;
constexpr int kOtherSkill = 405;
// The stand-in's starter offer.
constexpr int kStarterOffer = 301;

Shared<CS_EquipmentExpandData> Expand(int expand_idn) {
    const Shared<CS_EquipmentExpandData> expand = PlayerEquipData::Instance().FindExpandEquipData(expand_idn);
    if (!expand) throw Error(Format("the sample account has no equipment {0}", expand_idn));
    return expand;
}

Shared<CS_EquipmentExpandData> WornWeapon(int card_idn) {
    const Shared<CS_CardData> card = PlayerCardData::Instance().GetCard(card_idn);
    const Shared<CS_EquipmentExpandData> weapon =
        card ? card->GetEquipmentExpandData(eEQUIP_SOCKET_TYPE::Weapon) : nullptr;
    if (!weapon) throw Error(Format("the sample card {0} wears no weapon", card_idn));
    return weapon;
}

const AddGallerySample kSamples[] = {
    {"POPUP_EquipmentPromotion",
     Opens([] { POPUP_EquipmentPromotion::OpnePopup(kRingBearer, eEQUIP_SOCKET_TYPE::Accessary, {}); })},
    // The slot's skills are asked for first, as the equipment popup does.
    {"POPUP_EquipmentSkill", Opens([] {
         const Shared<CS_EquipmentExpandData> weapon = WornWeapon(kSwordBearer);
         const Shared<EquipmentInfo> info = EquipmentInfoManager::Instance().GetInfoByIntKey(weapon->equipment_idn);
         C2G_SkillGroupListGet request;
         request.skill_group_idn = info->GetEquipSkillInfo(1)->SkillGroupIDN;
         Network::Instance().Ask(request, Unowned([weapon](const G2C_SkillGroupListGetAck&) {
                                     POPUP_EquipmentSkill::OpenPopup(kSwordBearer, weapon->equipment_idn, 1, weapon,
                                                                     {});
                                 }));
     })},
    // The skill that a change has just drawn, beside the one that the slot has.
    {"POPUP_EquipmentSkillChangeSelect", Opens([] {
         const auto drawn = MakeShared<CS_EquipmentSkillData>();
         drawn->slot_idx = 1;
         drawn->skill_idn = kOtherSkill;
         POPUP_EquipmentSkillChangeSelect::OpenPopup(0, Expand(kSkilledWeapon), drawn, {});
     })},
    // The guarantee comes with the card piece page.
    {"POPUP_CardPieceExtractionList",
     {.open =
          [](Journey& journey) {
              PlayerCardData::Instance().LoadCardPiecePage();
              journey.Run("expect page PAGE_CardPieceManagement");
              POPUP_CardPieceExtractionList::OpenPopup({});
          }}},
    {"PAGE_InAppPackage", Opens([] { PlayerPackageData::Instance().GoInAppPackagePage(); })},
    {"POPUP_IAPPackage", Opens([] {
         const auto offer = MakeShared<CS_IAPPackagePopupData>();
         offer->package_idn = kStarterOffer;
         PlayerPackageData::Instance().GoInAppPackagePOPUP({offer}, {});
     })},
    {"POPUP_Package", Opens([] { GameMain::Instance().OpenURLText("[game]POPUP_Package|304"); })},
    // A page that has loaded; this device draws no web pages into the frame.
    {"POPUP_Webview",
     {.open =
          [](Journey&) {
              Cast<LocalWebView>(DeviceServices::Instance().web_view)->loads = true;
              POPUP_Webview::OpenPopup("https://example.com/notice", true, {});
          },
      .close = [](Journey&) { Cast<LocalWebView>(DeviceServices::Instance().web_view)->loads = false; }}},
};

}  // namespace
}  // namespace zqd::driver
