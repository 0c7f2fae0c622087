#pragma once

#include <initializer_list>
#include <string>

#include "base/shared_list.h"
#include "net/packets/reward.h"
#include "player/battle_data.h"
#include "screens/results/battle_end_popup.h"
#include "tests/support/game/shell_test.h"
#include "ui/framework/popup_manager.h"
#include "ui/requests/popup_property.h"

namespace zqd {

inline Shared<CS_RewardData> Reward(eREWARD_TYPE type, int value, int count) {
    return MakeShared<CS_RewardData>(type, value, count);
}

inline SharedList<Shared<CS_RewardData>> Rewards(std::initializer_list<Shared<CS_RewardData>> rewards) {
    SharedList<Shared<CS_RewardData>> list;
    for (const auto& reward : rewards) AddToList(list, reward);
    return list;
}

// The result and defeat popups over a plain page, opened as the battle page opens them. The page that the battle
// goes back to reads "unchanged" until a button of the popup chooses one.
class ResultPopupTest : public ShellTest {
protected:
    ResultPopupTest() {
        LoadPlainPage();
        BattleData::Instance().LAST_PAGE_ENTER_BATTLE = "unchanged";
    }

    // The end panel that the popup shows for the request, or an empty handle.
    template <class Panel>
    static Ref<Panel> Open(const Shared<PopupProperty>& request) {
        PopupManager::Instance().OpenPopup(request);
        Settle();
        const auto end = As<BattleEndPopup>(PopupManager::Instance().CurrentPopup());
        return end ? As<Panel>(end->CurrentUI()) : nullptr;
    }

    static const std::string& LastPage() { return BattleData::Instance().LAST_PAGE_ENTER_BATTLE; }
};

}  // namespace zqd
