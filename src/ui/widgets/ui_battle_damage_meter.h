#pragma once

#include <optional>

#include "base/list.h"
#include "base/shared.h"
#include "net/packets/battle_enums.h"
#include "ui/widgets/ui_base.h"

namespace zqd {

class LocalizeText;
class UIBattleDamageMeterBase;
class UIPanel;
class UISprite;
struct C_BattleDamageMeterCardData;
struct C_BattleDamageMeterDeckData;

// The damage meter of a finished battle: for each card of one or both sides a bar and a number of one meter type at a
// time, paged through the types that the battle configuration shows. The result popups fill it and toggle it.
class UI_BattleDamageMeter : public UIBase {
    ZQD_COMPONENT(UI_BattleDamageMeter, UIBase);

public:
    void Init() override;
    void Uninit() override;
    // The player's record is required; without an enemy's the one-side layout is used.
    void InitMeter(const Shared<C_BattleDamageMeterDeckData>& player, const Shared<C_BattleDamageMeterDeckData>& enemy);
    // Bars grow only with `first`; an order puts the player's cards in that order first.
    void Open(bool open, bool first, const std::optional<List<int64_t>>& order = std::nullopt);
    void Refresh(bool first);
    bool IsShow() const;
    eCardMeterTypeFlag CurrentMeterType() const;
    const List<Shared<C_BattleDamageMeterCardData>>& AllBattleDamagemeterCardDataList() const {
        return mAllBattleDamagemeterCardDataList;
    }
    const Ref<UIBattleDamageMeterBase>& CurrentMeterRoot() const { return mCurrentMeterRoot; }

    void OnClickedLeftButton();
    void OnClickedRightRight();

    Ref<UIPanel> m_Root;
    Ref<LocalizeText> m_Title;
    Ref<UIBattleDamageMeterBase> m_SingleRoot;
    Ref<UIBattleDamageMeterBase> m_VSRoot;
    Ref<UISprite> m_LeftButton;
    Ref<UISprite> m_RightButton;
    float m_GrowUpTimeOfGraph = 1.5f;

private:
    Ref<UIBattleDamageMeterBase> mCurrentMeterRoot;
    List<eCardMeterTypeFlag> mShowCardMeterTypeFlagList;
    int mCurrentMeterTypeIndex = 0;
    List<Shared<C_BattleDamageMeterCardData>> mAllBattleDamagemeterCardDataList;
};

}  // namespace zqd
