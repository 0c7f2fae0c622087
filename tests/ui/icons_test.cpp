#include "engine/render/texture.h"
#include "engine/toolkit/ui_atlas.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/battle_enums.h"
#include "net/packets/guild_enums.h"
#include "net/packets/reward.h"
#include "player/player_game_buff_data.h"
#include "tables/card_enums.h"
#include "tables/game_item_info.h"
#include "tables/skill_enums.h"
#include "tests/support/ui/interface_test.h"
#include "ui/widgets/icon_alarm_manager.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_icon_alarm.h"

namespace zqd {
namespace {

struct CountingBadge : UI_IconAlarm {
    void StateUpdate() override {
        ++updates;
        on_update();
    }
    bool HasAlarmType(std::string_view name) const override { return name == type; }

    int updates = 0;
    std::string type;
    Action on_update;
};

class IconsTest : public InterfaceTest {
protected:
    // Shows every member of an enumeration and expects a picture for each.
    template <class E, class Show>
    void ExpectPictures(Show show) {
        for (const EnumInfo::Member& member : EnumInfoOf<E>().Members()) {
            if (member.name == "_MAX_") continue;
            show(static_cast<E>(member.value));
            EXPECT_TRUE(icon_->ContainIcon(icon_->IconName())) << icon_->IconName();
        }
    }

    Ref<UIIcon> icon_ = Add<UISprite>()->Object().AddComponent<UIIcon>();
};

TEST_F(IconsTest, EveryMemberOfTheEnumerationsHasItsPicture) {
    for (const bool flag : {false, true}) {
        ExpectPictures<eCARD_RACE_TYPE>([&](auto race) { icon_->SetupCardRaceIcon(race, flag); });
        ExpectPictures<eCARD_TYPE>([&](auto type) { icon_->SetupCardTypeIcon(type, flag); });
    }
    ExpectPictures<eCARD_RACE_TYPE>([&](auto race) { icon_->SetupMiddleRaceType(race); });
    ExpectPictures<eCARD_RACE_TYPE>([&](auto race) { icon_->SetupTooSmallRaceType(race); });
    ExpectPictures<eCARD_TYPE>([&](auto type) { icon_->SetupMiddleCardType(type); });
    ExpectPictures<eCARD_TYPE>([&](auto type) { icon_->SetupTooSmallCardType(type); });
    ExpectPictures<eFUNCTION_TYPE>([&](auto function) { icon_->SetupFunctionType(function); });
    ExpectPictures<eGameBuffIconCategory>([&](auto category) { icon_->SetupGameBuffIcon(category); });
    ExpectPictures<eREWARD_TYPE>([&](auto type) { icon_->SetupRewardIcon(type, 1); });
    ExpectPictures<ePOINT_TYPE>([&](auto type) { icon_->SetupPointIcon(type); });
    ExpectPictures<eGameItem_FunctionType>([&](auto function) { icon_->SetupGameItemFunction(function); });
    ExpectPictures<eGUILD_POINT_TYPE>([&](auto type) { icon_->SetupGuildPoint(type); });
    ExpectPictures<eCOMMAND_TYPE>([&](auto command) { icon_->SetupCommandIcon(command); });
}

// Pictures that tell values apart, each read from the common atlas.
class PicturesOfTheirOwnTest : public IconsTest {
protected:
    void Add(const std::string& name) {
        const Shared<UIAtlas> atlas = UIAtlas::Common();
        ASSERT_TRUE(atlas);
        const Shared<UISpriteData> sprite = atlas->GetSprite(name);
        ASSERT_TRUE(sprite) << name;
        // The area counts rows from the top, the texture from the foot.
        const Shared<Texture>& sheet = atlas->GetTexture(*sprite);
        const Rect& area = sprite->area;
        pictures_.emplace_back(
            name, sheet->GetPixels32(static_cast<int>(area.x), sheet->Height() - static_cast<int>(area.YMax()),
                                     static_cast<int>(area.width), static_cast<int>(area.height)));
    }
    void ExpectAllDiffer() {
        for (size_t a = 0; a < pictures_.size(); ++a) {
            for (size_t b = a + 1; b < pictures_.size(); ++b) {
                EXPECT_TRUE(pictures_[a].second != pictures_[b].second)
                    << pictures_[a].first << " and " << pictures_[b].first;
            }
        }
    }

    std::vector<std::pair<std::string, std::vector<Color32>>> pictures_;
};

// The card book's tabs and the card filter show a race or a card type by its icon beside its name. Each value that the
// game names ("Spirit", "Colossus" as well) wears an emblem of its own, rather than one picture for two values or the
// question mark of a value that nobody knows.
TEST_F(PicturesOfTheirOwnTest, EveryNamedRaceAndCardType) {
    // "None" is the filter's "All" and looks alike for both on purpose.
    for (const EnumInfo::Member& member : EnumInfoOf<eCARD_RACE_TYPE>().Members()) {
        if (member.name != "_MAX_" && member.name != "None") Add("icon_racetype_" + std::string(member.name));
    }
    for (const EnumInfo::Member& member : EnumInfoOf<eCARD_TYPE>().Members()) {
        if (member.name != "_MAX_" && member.name != "None") Add("icon_cardtype_" + std::string(member.name));
    }
    ExpectAllDiffer();
}

// A mileage gauge names its kind by its icon alone, and the shops show two gauges side by side: each kind that the
// sample's summons and extractions fill wears a picture of its own.
TEST_F(PicturesOfTheirOwnTest, EveryKindOfMileage) {
    for (const int kind : {1, 2, 3}) {
        icon_->SetupMileagePoint(kind);
        Add(icon_->IconName());
    }
    ExpectAllDiffer();
}

TEST_F(IconsTest, IrregularNames) {
    EXPECT_EQ(icon_->SetupFunctionType(eFUNCTION_TYPE::ShieldMaxHP), "icon_func_Shield");
    icon_->SetupCardGradeIcon(0, true);
    EXPECT_EQ(icon_->IconName(), "icon_cardgrade_all_gray");
    icon_->SetupCardRaceIcon(static_cast<eCARD_RACE_TYPE>(42), false);
    EXPECT_EQ(icon_->IconName(), "icon_racetype_42");
    icon_->SetupDungeonRuneIcon(7, 3, false);
    EXPECT_EQ(icon_->IconName(), "icon_rune_3_disable");
    icon_->SetupWorldMapCloud(3, true);
    icon_->SetupRewardIcon(nullptr);
    EXPECT_EQ(icon_->IconName(), "cloud03s");
    icon_->SetupSkillIcon(eSKILL_TYPE::Theme, "uiframe");
    EXPECT_EQ(icon_->IconName(), "icon_skill_uiframe_theme");
    EXPECT_TRUE(icon_->ContainIcon(icon_->IconName()));
}

TEST_F(IconsTest, BadgesAreUpdatedOnceInTheNextFrameAlsoWhenOneLeavesMeanwhile) {
    const Ref<CountingBadge> leaving = Add<CountingBadge>();
    const Ref<CountingBadge> staying = Add<CountingBadge>();
    const Ref<CountingBadge> destroyed = Add<CountingBadge>();
    for (const auto& badge : {leaving, staying, destroyed, staying}) badge->Init();
    leaving->updates = staying->updates = 0;
    leaving->on_update = Bind(leaving, [leaving] { leaving->UnInit(); });
    destroyed->DestroyComponent();

    for (int pass = 1; pass <= 2; ++pass) {
        for (int i = 0; i < 3; ++i) IconAlarmManager::Instance().AllUpdate();
        EXPECT_EQ(staying->updates, pass - 1);
        Step(3);
        EXPECT_EQ(staying->updates, pass);
        EXPECT_EQ(leaving->updates, 1);
    }

    staying->type = "main_questionnaire";
    IconAlarmManager::Instance().SimpleAlarmUpdate("main_post");
    IconAlarmManager::Instance().SimpleAlarmUpdate("main_questionnaire");
    EXPECT_EQ(staying->updates, 3);
}

}  // namespace
}  // namespace zqd
