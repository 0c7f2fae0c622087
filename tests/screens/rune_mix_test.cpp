// The rune mix's result: the equipment it shows, and the frame that waits for the effect's first stage.

#include <gmock/gmock.h>

#include "engine/toolkit/ui_rect.h"
#include "engine/toolkit/ui_widget.h"
#include "screens/inventory/popup_rune_mix.h"
#include "system/localize_text.h"
#include "tables/equipment_info.h"
#include "tests/support/game/shell_test.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/ui_equip.h"
#include "ui/widgets/ui_equip_jewel.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {
namespace {

class RuneMixTest : public ShellTest {
protected:
    RuneMixTest() { LoadPlainPage(); }

    static Ref<POPUP_RuneMix> Open(int equip_idn) {
        POPUP_RuneMix::OpenPopup(equip_idn, {}, {});
        Settle();
        return As<POPUP_RuneMix>(PopupManager::Instance().CurrentPopup());
    }
    static int Sockets(const UI_Equip& equip) {
        int shown = 0;
        for (const auto& jewel : equip.m_Jewels) shown += jewel->m_Slot->Alpha() > 0 ? 1 : 0;
        return shown;
    }
};

// A known equipment shows its own icon, sockets and name; an id without a row shows the stand-in icon with one
// socket and the name key "Invalid".
TEST_F(RuneMixTest, TheEquipmentShowsItsRowOrTheInvalidStandIn) {
    struct Case {
        int equip_idn;
        std::string icon;
        int sockets;
        std::string name_key;
    };
    // No name key: the row's own.
    const Case cases[] = {
        {103, "bearded_axe", 1, ""}, {101, "militia_sword", 0, ""}, {987654, "Invalid", 1, "Invalid"}};
    for (const Case& each : cases) {
        const Ref<POPUP_RuneMix> popup = Open(each.equip_idn);
        ASSERT_TRUE(popup) << each.equip_idn;
        const Ref<UI_Equip> equip = popup->m_EquipParent->GetComponentInChildren<UI_Equip>();
        ASSERT_TRUE(equip) << each.equip_idn;
        EXPECT_EQ(equip->EquipmentIDN(), each.equip_idn);
        EXPECT_THAT(equip->m_Item->IconName(), testing::HasSubstr(each.icon)) << each.equip_idn;
        EXPECT_EQ(Sockets(*equip), each.sockets) << each.equip_idn;
        const auto row = EquipmentInfoManager::Instance().GetInfoByIntKey(each.equip_idn);
        EXPECT_EQ(popup->m_EquipText->InternalKey(), each.name_key.empty() ? row->NameKey : each.name_key)
            << each.equip_idn;
        popup->Close();
        Settle();
        EXPECT_EQ(TopPopup(), "");
    }
}

TEST_F(RuneMixTest, TheFrameAppearsOnlyOnceTheEffectsFirstStageHasPlayed) {
    const Ref<POPUP_RuneMix> popup = Open(103);
    ASSERT_TRUE(popup);
    EXPECT_FLOAT_EQ(popup->m_Frame->Alpha(), 0);
    StepFor(0.1F);
    EXPECT_FLOAT_EQ(popup->m_Frame->Alpha(), 0) << "still gathering";
    StepFor(10);
    EXPECT_FLOAT_EQ(popup->m_Frame->Alpha(), 1);
}

}  // namespace
}  // namespace zqd
