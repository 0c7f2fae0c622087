#include <gmock/gmock.h>

#include "engine/scene/scene_object.h"
#include "net/packets/purchase.h"
#include "player/player_package_data.h"
#include "screens/shop/popup_gem_confirm.h"
#include "tests/support/game/sample_records.h"
#include "tests/support/game/shell_test.h"
#include "ui/framework/popup_manager.h"

namespace zqd {
namespace {

using testing::ElementsAre;

// A product with two bonus rewards, and a running first-purchase event that adds gems to it.
class GemStoreTest : public ShellTest {
protected:
    GemStoreTest() {
        LoadPlainPage();
        PlayerPackageData::Instance().UpdateGemStoreEventList(RecordsOf<CS_UEventData_GemStore>({
            R"({"event_idn": 1, "time_data": {"end_time": "max"}, "object_list": [{"idx": 7, "kind_type": "GemStoreFirst",
                "reward_data_list": [{"reward_type": "Gem", "reward_count": 100, "icon_id": "1"}]}]})",
            R"({"event_idn": 2, "object_list": [{"idx": 8, "kind_type": "GemStoreCountLimit", "kind_value": 3,
                "reward_data_list": [{"reward_type": "Gold", "reward_count": 10}]}]})"}));
    }

    Ref<POPUP_GemConfirm> Open(const std::string& product_json) {
        POPUP_GemConfirm::OpenPopup(RecordOf<CS_GemStoreIAPData>(product_json), "USD", {});
        Settle();
        return As<POPUP_GemConfirm>(PopupManager::Instance().CurrentPopup());
    }

    static List<std::string> GroupNames(const Ref<POPUP_GemConfirm>& popup) {
        List<std::string> names;
        for (const auto& child : popup->m_ScrollTable->Object().Children()) {
            if (child->ActiveSelf()) names.Add(child->Name());
        }
        return names;
    }
};

TEST_F(GemStoreTest, TheConfirmationNamesItsGroupsInTheOrderTheyAreMade) {
    const Ref<POPUP_GemConfirm> popup =
        Open(R"({"product_id": "gems", "package_idn": 7, "gem_count": 550, "icon_id": "2",
        "bonus_reward_list": [{"reward_type": "Gold", "reward_count": 5000}, {"reward_type": "SP", "reward_count": 60}]})");
    ASSERT_TRUE(popup);
    EXPECT_THAT(GroupNames(popup),
                ElementsAre("00.gem_group", "01.plus", "11.gem_group", "12.reward_group", "13.reward_group"));
    EXPECT_EQ(popup->m_RewardGroup->Object().Name(), "12.reward_group") << "the template is the first reward group";
    const Ref<SceneObject> copy = popup->m_ScrollTable->Object().Children().Last();
    popup->Close();
    Settle();
    EXPECT_FALSE(copy) << "the copies go with the popup";
}

TEST_F(GemStoreTest, AProductWithoutBonusOrEventShowsItsGemsAlone) {
    const Ref<POPUP_GemConfirm> popup =
        Open(R"({"product_id": "gems", "package_idn": 9, "gem_count": 100, "icon_id": "1"})");
    ASSERT_TRUE(popup);
    EXPECT_THAT(GroupNames(popup), ElementsAre("00.gem_group"));
    EXPECT_EQ(popup->GemGroupCount() + popup->RewardGroupCount(), 0);
}

}  // namespace
}  // namespace zqd
