#pragma once

#include <memory>
#include <optional>

#include "base/delegate.h"
#include "base/routine.h"
#include "net/packets/card_data_enums.h"
#include "screens/cards/ui_popup_card_detail_body_base.h"
#include "ui/anim/frame_numeric.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

class ClipPlayer;
class LocalizeText;
class UIButton;
class UI_Equip;
class UILabel;
class UIPopupCardDetailInformation;
class UISprite;

// One of the three worn slots of the information tab: the item's icon, or an empty frame that opens the equipment
// list for its kind.
class UIPopupCardDetailEquipment : public Component {
    ZQD_COMPONENT(UIPopupCardDetailEquipment, Component);

public:
    void Init(Ref<UIPopupCardDetailInformation> body);
    void UnInit();
    void Setup(const Shared<CS_CardData>& card, const Shared<CS_EquipmentExpandData>& equipment);
    void OnClick();
    int EquipmentIDN() const { return mEquipmentIDN; }

    Ref<SceneObject> m_IconParent;
    // The kind of the equipment list that an empty slot opens.
    int m_EquipmentOrderBy = 0;

private:
    PooledUI<UI_Equip> mEquip;
    int mEquipmentIDN = 0;
    Ref<UIPopupCardDetailInformation> mUIPopupCardDetailInformation;
};

// The information tab of the card detail popup: level and experience, enchant and pieces, power, the values with
// what the equipment adds, and the three worn slots. It leads to the level-up with gold or with EXP items, the
// enchant page and the equipment list, and counts the values up after a level-up.
class UIPopupCardDetailInformation : public UIPopupCardDetailBodyBase {
    ZQD_COMPONENT(UIPopupCardDetailInformation, UIPopupCardDetailBodyBase);

public:
    ZQD_NESTED_ENUM(eSound, int32_t, UI_SetEquip);

    // The values that the level-up animation counts from and to.
    struct CardStatusInfo {
        CardStatusInfo(const CS_CardData& card, int added_hp, int added_atk, int added_def, float added_active_time) {
            Setup(card, added_hp, added_atk, added_def, added_active_time);
        }
        void Setup(const CS_CardData& card, int added_hp, int added_atk, int added_def, float added_active_time);

        int m_HP = 0;
        int m_ATK = 0;
        int m_DEF = 0;
        float m_ActiveTime = 0;
        int m_Level = 0;
        float m_Exp = 0;
    };

    static constexpr const char* EQUIP_SLOT_EFFECT_ID = "UI_EquipSlot";
    static constexpr float LEVELUP_TIME = 0.1f;

    void Init(Ref<CardDetailPopupLink> popup) override;
    void UnInit() override;
    void Hide() override;
    void Refresh() override;

    // Shows on the bar where the chosen EXP items would take the card.
    void SimulationLevelByEXP(int total_exp);
    // The worn item's icon flies onto its slot, then `finished` runs.
    Routine PlayEquipmentEquipAni(int equipment_idn, Action finished);
    void OnEquipEquipment(int order);
    void OnEquipmentClicked(int equipment_idn);
    // The equipment popup of a worn item closed with this result.
    void OnEquipedPopupClosed(int button);

    // Buttons.
    void OnClickedExpBar();
    void OnCardEnchantExpClicked();
    void OnClickedLevelUp();
    void OnGameItemlevelUpClicked();
    void OnClickedEnchant();
    void OnClickedEquipEquipment();
    void OnClickedShowCardDetail();
    void OnCardDiscussionClicked();
    void OnClickedCardPieceCount();

    int SimulationEXP() const { return mSimulationEXP; }
    bool IsCounting() const { return mNumericLevel != nullptr; }

    Ref<UIWidget> m_EffectPanel;
    Ref<UILabel> m_CardLevel;
    Ref<UILabel> m_CardLevelExp;
    Ref<UISprite> m_CardExpBar;
    Ref<UISprite> m_CardExpIncreaseBar;
    Ref<UIWidget> m_CardGameItemLevelUpButton;
    Ref<UILabel> m_CardEnchant;
    Ref<UILabel> m_CardPieceEnchant;
    Ref<UISprite> m_CardPieceCountBar;
    Ref<UIPopupCardDetailEquipment> m_EquipedWeapon;
    Ref<UIPopupCardDetailEquipment> m_EquipedArmor;
    Ref<UIPopupCardDetailEquipment> m_EquipedAccessory;
    Ref<ClipPlayer> m_AniEquipContain;
    Ref<LocalizeText> m_CardPower;
    Ref<UILabel> m_CardHP;
    Ref<UILabel> m_CardAddedHP;
    Ref<UILabel> m_CardAttack;
    Ref<UILabel> m_CardAddedAttack;
    Ref<UILabel> m_CardDefense;
    Ref<UILabel> m_CardAddedDefense;
    Ref<UILabel> m_CardActiveTimeString;
    Ref<UILabel> m_CardActiveTime;

protected:
    void OnUpdate() override;

private:
    void UpdateExpBar();
    void UpdateEnchantBar();
    void PlayChangedStateAni();
    void OnLevelUpClosed(int button);
    bool IsGuildSupporter() const;

    Ref<CardDetailPopupActions> mPopup;
    PooledUI<UI_Equip> mAniEquipment;
    bool mbViewExpPercent = true;
    bool mIsViewEnchantPercent = true;
    int mAddedHP = 0;
    int mAddedATK = 0;
    int mAddedDEF = 0;
    float mAddedActiveTime = 0;
    eCARD_ATTRIBUTE_FLAG mTmpAttributeFlag{};
    int mSimulationEXP = 0;
    std::optional<CardStatusInfo> mBeforCardData;
    std::optional<CardStatusInfo> mAfterCardData;
    std::unique_ptr<FrameNumeric> mNumericHP;
    std::unique_ptr<FrameNumeric> mNumericATK;
    std::unique_ptr<FrameNumeric> mNumericDEF;
    std::unique_ptr<FrameNumericFloat> mNumericActiveTime;
    std::unique_ptr<FrameNumeric> mNumericLevel;
    std::unique_ptr<FrameNumericFloat> mNumericLevelUpExpGuage;
};

}  // namespace zqd
