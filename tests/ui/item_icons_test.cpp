/*
 * Sets up item icons, sockets and equipment rows with table ids and server records, then reads the
 * pictures, texts and alphas they end up with. Most tests reuse one icon for several setups in a
 * row, so they also check that nothing of the former item stays behind. An id without a table row,
 * such as 9999, serves as the failing input throughout.
 */
#include "engine/templates/template.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "net/packets/card_data.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tables/equipment_set_info.h"
#include "tables/game_item_info.h"
#include "tables/skill_enums.h"
#include "tables/skill_info.h"
#include "tests/support/player/sample_records.h"
#include "tests/support/ui/interface_test.h"
#include "tests/ui/item_icons_fixture.h"
#include "ui/framework/prefab_manager.h"
#include "ui/tooltips/tooltip.h"
#include "ui/tooltips/tooltip_dynamic_text.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/widgets/ui_equip.h"
#include "ui/widgets/ui_equip_jewel.h"
#include "ui/widgets/ui_equip_list_item.h"
#include "ui/widgets/ui_equip_quick_selection_item.h"
#include "ui/widgets/ui_equip_set.h"
#include "ui/widgets/ui_game_item.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_resource_info.h"
#include "ui/widgets/ui_skill.h"
#include "ui/widgets/ui_use_item.h"

namespace zqd {
namespace {

using ItemIconsTest = ItemIconsFixture<InterfaceTest>;

TEST_F(ItemIconsTest, CountsShowFromTwoOn) {
    const Ref<UI_Equip> equip = Icon<UI_Equip>("UI_Equip");
    const Ref<UI_GameItem> item = Icon<UI_GameItem>("UI_GameItem");
    const Ref<UI_UseItem> use = Icon<UI_UseItem>("UI_UseItem");
    // The counts 0 and 1 leave the label empty, and 2 is the first to be written. The three kinds
    // of icon must agree on this.
    for (const auto& [count, text] : {std::pair(0, ""), std::pair(1, ""), std::pair(2, "2")}) {
        equip->UpdateCount(count);
        item->UpdateCount(count);
        use->UpdateCount(count);
        EXPECT_EQ(equip->m_Count->Text(), text);
        EXPECT_EQ(item->m_Count->Text(), text);
        EXPECT_EQ(use->m_Count->Text(), text);
    }
    equip->CountRandom();
    EXPECT_EQ(equip->m_Count->Text(), "?");
}

TEST_F(ItemIconsTest, EquipmentShowsItsSocketsUpgradeAndFallback) {
    const Ref<UI_Equip> equip = Icon<UI_Equip>("UI_Equip");
    equip->Setup(103);  // one socket
    // Hidden parts keep their place and are told apart by alpha: 1 for a socket that the piece
    // has, 0 for one that it lacks.
    EXPECT_EQ(equip->m_Jewels[0]->m_Slot->Alpha(), 1);
    EXPECT_EQ(equip->m_Jewels[1]->m_Slot->Alpha(), 0);

    const auto resources = RecordsOf<CS_EquipmentResourceData>(
        {R"({"position": 2, "resource_idn": 501})", R"({"position": 3, "resource_idn": 502})"});
    // Positions in the records count from 1, the sockets from 0: the record at position 2 fills
    // m_Jewels[1]. Nothing is given for position 1, so the first socket holds id 0 and shows the
    // picture for adding a jewel.
    equip->Setup(105, "heartwood_staff", 4, 2, 1, nullptr, resources);
    EXPECT_EQ(equip->m_Jewels[0]->ResourceIDN(), 0);
    EXPECT_EQ(equip->m_Jewels[0]->m_Jewel->IconName(), "ico_JewelAdd");
    EXPECT_EQ(equip->m_Jewels[1]->ResourceIDN(), 501);
    EXPECT_EQ(equip->m_Jewels[1]->m_Jewel->IconName(), "ico_ruby");

    equip->UpdateUpgrade(0, 0);
    EXPECT_EQ(equip->m_UpgradeIcon->Alpha(), 0);
    EXPECT_EQ(equip->m_UpgradeValue->Text(), "");
    // With this type the upgrade goes into a label of its own as one picture name for each
    // character: 12 becomes num_p, num_1 and num_2. The plain label must stay empty, or the value
    // would show twice. The fixture sets the type back.
    GlobalData::SetGlobalType(eGlobalType::JP);
    equip->UpdateUpgrade(12, 0);
    EXPECT_EQ(equip->m_JPUpgradeText->Text(), "num_pnum_1num_2");
    EXPECT_EQ(equip->m_UpgradeValue->Text(), "");

    // An id without a row is still remembered, but the icon falls back to the picture for an
    // invalid piece and shows only the first of the two sockets.
    equip->Setup(9999);
    EXPECT_EQ(equip->EquipmentIDN(), 9999);
    EXPECT_EQ(equip->m_Item->IconName(), "icon_equip_Invalid");
    EXPECT_EQ(equip->m_Jewels[0]->m_Slot->Alpha(), 1);
    EXPECT_EQ(equip->m_Jewels[1]->m_Slot->Alpha(), 0);

    // An owned piece without a row changes nothing, not even its id.
    equip->Setup(RecordOf<CS_EquipmentExpandData>(R"({"expand_idn": 5, "equipment_idn": 9998})"));
    EXPECT_EQ(equip->ExpandIDN(), 0);
    EXPECT_EQ(equip->EquipmentIDN(), 9999);
}

TEST_F(ItemIconsTest, AnExpiringItemShowsItsGaugeInItsLastDay) {
    const Ref<UI_GameItem> item = Icon<UI_GameItem>("UI_GameItem");
    item->SetuEmpty();
    EXPECT_EQ(item->m_Item->IconSprite()->Alpha(), 0);
    // The row is copied because the table hands out a shared one; a delete time set on that would
    // reach whoever reads item 1 later.
    const auto row = MakeShared<GameItemInfo>(*GameItemInfoManager::Instance().GetInfoByIntKey(1));
    // With 30 hours left the clock picture shows, but the gauge waits for the last 24.
    row->DeleteTime = HalvTime::REAL_TIME() + TimeSpan::FromHours(30);
    item->Setup(row, 1);
    EXPECT_EQ(item->m_Item->IconSprite()->Alpha(), 1);
    EXPECT_EQ(item->m_TimeIcon->Alpha(), 1);
    EXPECT_EQ(item->m_TimeGauge->Alpha(), 0);

    AdvanceServerTime(TimeSpan::FromHours(12));
    // The item is not set up again: it has to notice the new time by itself within about a second.
    // 30 less 12 leaves 18 hours, and 18 of 24 fills the gauge to 0.75.
    StepFor(1.1f);
    EXPECT_EQ(item->m_TimeGauge->Alpha(), 1);
    EXPECT_NEAR(item->m_TimeGauge->FillAmount(), 0.75f, 0.01f);

    // The table's own row carries no delete time, so the clock of the former setup must go.
    item->Setup(GameItemInfoManager::Instance().GetInfoByIntKey(1), 1);
    EXPECT_EQ(item->m_TimeIcon->Alpha(), 0);
}

TEST_F(ItemIconsTest, SocketsAndResourceBlocks) {
    const Ref<UI_Equip> equip = Icon<UI_Equip>("UI_Equip");
    const Ref<UIEquipJewel> jewel = equip->m_Jewels[0];
    // Zero, a negative id and an id without a row all count as an empty socket: the id reads 0,
    // whatever was passed in.
    for (const int idn : {0, -5, 9999}) {
        jewel->SetResource(idn);
        EXPECT_EQ(jewel->ResourceIDN(), 0) << idn;
        EXPECT_EQ(jewel->m_Jewel->IconName(), "ico_JewelAdd");
        EXPECT_EQ(jewel->m_Jewel->Object().LocalPosition(), Vector3());
    }
    jewel->SetResource(501);
    jewel->SetShow(true);
    EXPECT_EQ(jewel->ResourceIDN(), 501);
    // Hiding a socket also drops its jewel, so showing it again does not bring 501 back by itself.
    jewel->SetShow(false);
    EXPECT_EQ(jewel->ResourceIDN(), 0);

    const Ref<UIResourceInfo> info = Add<UIResourceInfo>();
    // This block is built without a template, so its icon and label have to be put in by hand
    // before Setup writes to them.
    info->m_SocketIcon = Add<UISprite>({}, &info->Object())->Object().AddComponent<UIIcon>();
    info->m_SocketDescription = AddLabel("", {}, &info->Object());
    info->Setup(eEQUIP_SOCKET_TYPE::Armor,
                RecordOf<CS_EquipmentResourceData>(R"({"position": 1, "resource_idn": 501})"));
    EXPECT_EQ(info->m_SocketDescription->Text(), "[url=skilltag@CounterRate]Counter chance +2%[/url]");
    info->Setup(eEQUIP_SOCKET_TYPE::Armor, nullptr);
    EXPECT_EQ(info->m_SocketIcon->IconName(), "ico_JewelAdd");
    EXPECT_THAT(info->m_SocketDescription->Text(), testing::HasSubstr("Empty socket"));
    info->Hide();
    EXPECT_FALSE(info->Object().ActiveSelf());
    EXPECT_EQ(info->m_SocketDescription->Text(), "");
}

TEST_F(ItemIconsTest, AListRowMakesItsIconOnce) {
    const Ref<UIEquipListItem> row = Add<UIEquipListItem>();
    EXPECT_EQ(row->EquipIDN(), 0);
    // The extra depth is read when Init makes the icon, so it is set first. The second Init must
    // neither make another icon nor add the 10 again, which would lift the icon a step higher on
    // each call.
    row->m_AddWidgetDepth = 10;
    row->Init();
    const Ref<UI_Equip> icon = row->EquipUI();
    const int depth = icon->m_Frame->Depth();
    row->Init();
    EXPECT_EQ(row->EquipUI(), icon);
    EXPECT_EQ(icon->m_Frame->Depth(), depth);
    EXPECT_FALSE(icon->m_Collider->Enabled());

    row->Setup(104);
    // Given an id alone, a row ignores one that the table lacks and keeps 104. Given an upgrade as
    // well, it takes the id and shows the fallback picture with the value 3.
    row->Setup(9999);
    EXPECT_EQ(row->EquipIDN(), 104) << "no row keeps what it shows";
    row->Setup(9999, 3);
    EXPECT_EQ(icon->m_Item->IconName(), "icon_equip_Invalid");
    EXPECT_EQ(icon->m_UpgradeValue->Text(), "3");
    row->UnInit();
    EXPECT_EQ(row->EquipIDN(), 0);
}

TEST_F(ItemIconsTest, AQuickSelectionRowTagsAndBlocks) {
    // The bind names tie each widget to the member of that name, so the row can be tested without
    // its real prefab.
    AddTemplate("EquipChoice", R"(
<Widget class="UIEquipQuickSelectionItem ClickArea" bind="m_collider" size="160">
  <Sprite bind="m_CheckIcon" sprite="check"/>
  <Sprite bind="m_SelectedFrame" sprite="slot_frame"/>
  <Sprite bind="m_Tag" sprite="round"><Label class="LocalizeText" bind="m_TagText"/></Sprite>
  <Sprite bind="m_DisableImg" sprite="white"/>
  <Sprite bind="m_RedBlockImg" sprite="white"/>
  <Sprite bind="m_BanMark" sprite="close"/>
</Widget>)");
    const Ref<UIEquipQuickSelectionItem> row =
        Template::Get("EquipChoice")->Instantiate<UIEquipQuickSelectionItem>(root_);
    int clicked = 0;
    row->Init(Bind(row, [&](Ref<UIEquipQuickSelectionItem>) { ++clicked; }));
    EXPECT_EQ(row->m_Tag->Alpha(), 0);
    EXPECT_FALSE(row->m_DisableImg->Enabled());
    row->SetTag(true, UIEquipQuickSelectionItem::eTagColor::red, "Equipped");
    EXPECT_EQ(row->m_Tag->SpriteName(), "img_tag_red");
    EXPECT_EQ(row->m_TagText->GetComponent<UILabel>()->EffectColor().ToHex(), "680E00");
    // Switched off, the tag clears its text even though a text is passed along.
    row->SetTag(false, UIEquipQuickSelectionItem::eTagColor::blue, "Equipped");
    EXPECT_EQ(row->m_TagText->GetComponent<UILabel>()->Text(), "");

    row->Object().SendMessage("OnClick");
    // Only the click before this line is counted. Disabling shows the grey picture and turns the
    // collider off.
    row->SetEnable(false);
    EXPECT_TRUE(row->m_DisableImg->Enabled());
    EXPECT_FALSE(row->m_collider->Enabled());
    EXPECT_EQ(clicked, 1);
    // The second message would call the callback again if UnInit had left it in place.
    row->UnInit();
    row->Object().SendMessage("OnClick");
    EXPECT_EQ(clicked, 1);
}

}  // namespace
}  // namespace zqd
