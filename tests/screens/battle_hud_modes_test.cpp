#include "battle/battle.h"
#include "engine/scene/frame_loop.h"
#include "net/packets/battle_card.h"
#include "net/packets/card_data.h"
#include "net/packets/event_dungeon.h"
#include "player/battle_data.h"
#include "player/player_event_dungeon_data.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_ui.h"
#include "tables/card_info.h"
#include "tables/config_manager.h"
#include "tests/support/game/shell_test.h"
#include "ui/tooltips/tooltip.h"
#include "ui/tooltips/tooltip_dynamic_text_property.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {
namespace {

// An event-dungeon battle of the sample dungeon 7, whose dungeon records a test gives first.
class EventDungeonHudTest : public ShellTest {
protected:
    EventDungeonHudTest() {
        if (CardInfoManager::Instance().Values().IsEmpty()) {
            ConfigManager::Instance().FirstInit();
            ConfigManager::Instance().Init();
            ConfigManager::Instance().Reload();
        }
    }

    static Shared<CS_EventDungeonData> Dungeon(int idn, const std::string& win_condition, int main_idn = 0) {
        const auto dungeon = MakeShared<CS_EventDungeonData>();
        dungeon->dungeon_idn = idn;
        dungeon->is_linked_dungeon = main_idn != 0;
        dungeon->main_dungeon_idn = main_idn;
        dungeon->detailInfo = MakeShared<CS_EventDungeonDetailInfo>();
        dungeon->detailInfo->win_condition = win_condition;
        return dungeon;
    }

    void Open(const SharedRecords<CS_EventDungeonData>& dungeons) {
        PlayerEventDungeonData::Instance().UpdateDataCached(dungeons);
        const auto card = [](int index) {
            const auto record = MakeShared<CS_CardData>();
            record->card_idn = CardInfoManager::Instance().Values()[index]->IDN;
            record->level = 10;
            record->max_hp = 900;
            return record;
        };
        Records<CS_CardData> party{card(0), card(1)};
        const auto monster = MakeShared<CS_MonsterCardData>();
        monster->card_idn = CardInfoManager::Instance().Values()[3]->IDN;
        monster->level = 10;
        monster->max_hp = 900;
        monster->stage_step = 1;
        ASSERT_TRUE(BattleData::Instance().SetupBattleEventDungeon(7, "Moonlit Hunt", 1, "woods", "stone", "", party,
                                                                   nullptr, {monster}, 0, eBattleFlags{}, nullptr));
        GameMain::Instance().LoadPage("PAGE_Battle");
        Settle();
        for (int i = 0; i < 1200; ++i) {
            page_ = As<PAGE_Battle>(GameMain::Instance().CurrentPage());
            if (page_ && page_->BattleUI()->BattleUIStarted()) break;
            FrameLoop::Step();
        }
        ASSERT_TRUE(page_ && page_->BattleUI()->BattleUIStarted());
        page_->DoPause(true);
        hud_ = page_->BattleUI();
    }

    std::string TooltipText() const {
        const Ref<Tooltip>& host = TooltipManager::Instance().PrimaryHost();
        if (!host || !host->IsShown()) return {};
        const auto text = As<TooltipDynamicTextProperty>(host->CurrentProperty());
        return text && !text->Texts().IsEmpty() ? text->Texts()[0] : std::string();
    }

    Ref<PAGE_Battle> page_;
    Ref<UIBattle_UI> hud_;
};

TEST_F(EventDungeonHudTest, TheWinConditionOpensAndClosesOnAlternateTouches) {
    Open(MakeShared<Records<CS_EventDungeonData>>(
        Records<CS_EventDungeonData>{Dungeon(7, "Win within one wave.//nNo card may fall.")}));
    const Ref<UISpriteMulti>& icon = hud_->m_Menus.m_DungeonCondition;
    ASSERT_TRUE(icon->Object().ActiveSelf());
    EXPECT_EQ(icon->ActiveIndex(), 0);
    hud_->OnEventDungeonConditionClicked();
    EXPECT_EQ(icon->ActiveIndex(), 1);
    EXPECT_EQ(TooltipText(), "Win within one wave.\nNo card may fall.");
    hud_->OnEventDungeonConditionClicked();
    EXPECT_EQ(icon->ActiveIndex(), 0);
}

TEST_F(EventDungeonHudTest, ALinkedDungeonShowsItsMainDungeonsCondition) {
    Open(MakeShared<Records<CS_EventDungeonData>>(
        Records<CS_EventDungeonData>{Dungeon(7, "", 3), Dungeon(3, "Defeat the pack leader.")}));
    ASSERT_TRUE(hud_->m_Menus.m_DungeonCondition->Object().ActiveSelf());
    hud_->OnEventDungeonConditionClicked();
    EXPECT_EQ(TooltipText(), "Defeat the pack leader.");
}

TEST_F(EventDungeonHudTest, WithoutAConditionTheIconStaysHidden) {
    Open(MakeShared<Records<CS_EventDungeonData>>(Records<CS_EventDungeonData>{Dungeon(7, "")}));
    EXPECT_FALSE(hud_->m_Menus.m_DungeonCondition->Object().ActiveSelf());
}

}  // namespace
}  // namespace zqd
