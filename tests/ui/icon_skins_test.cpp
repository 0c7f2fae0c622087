#include "base/text.h"
#include "engine/templates/template.h"
#include "engine/toolkit/ui_atlas.h"
#include "system/bundles/skin_manager.h"
#include "tables/skill_enums.h"
#include "tests/support/log_capture.h"
#include "tests/support/system/game_test.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {
namespace {

// An icon's sprites while the skins are detached for a patch and once they are back.
class IconSkinsTest : public GameTest {
protected:
    LogCapture log_;
};

// As a screen behind the download popup sets its icons up: a skill's on an icon that showed a command, and another's
// on a sprite of the common atlas.
TEST_F(IconSkinsTest, AnIconSetUpWhileTheSkinsAreDetachedFindsItsAtlasOnceTheyAreBack) {
    SkinManager& skins = SkinManager::Instance();
    const auto icon = [&](const std::string& sprite) {
        return Template("Test", "<Sprite class='UIIcon' sprite='" + sprite + "'/>", "test.xml")
            .Instantiate<UIIcon>(root_);
    };
    const Ref<UIIcon> was_command = icon("Icon_Skill_Active/icon_cmd_Attack");
    const Ref<UIIcon> was_plain = icon("round_line");
    skins.ClearSkin();
    was_command->SetupSkillIcon(eSKILL_TYPE::Passive, "QuestionMark");
    was_plain->SetupSkillIcon(eSKILL_TYPE::Passive, "uiframe");
    Step();
    EXPECT_FALSE(was_command->IconSprite()->GetAtlasSprite());
    EXPECT_TRUE(log_.errors.IsEmpty()) << Join("\n", log_.errors);

    skins.LoadAllSkinFromBundleManager();
    Step();
    for (const Ref<UIIcon>& shown : {was_command, was_plain}) {
        EXPECT_EQ(shown->IconSprite()->Atlas(), UIAtlas::Find("Icon_Skill_Passive"));
        EXPECT_TRUE(shown->IconSprite()->GetAtlasSprite());
    }
    EXPECT_TRUE(log_.errors.IsEmpty()) << Join("\n", log_.errors);

    // One set up again meanwhile by a name of no set keeps what it was given.
    skins.ClearSkin();
    was_plain->SetupSkillIcon(eSKILL_TYPE::Passive, "uigauge");
    was_plain->Setup("round_line");
    was_plain->IconSprite()->SetAtlas(UIAtlas::Common());
    skins.LoadAllSkinFromBundleManager();
    EXPECT_EQ(was_plain->IconSprite()->Atlas(), UIAtlas::Common());
}

}  // namespace
}  // namespace zqd
