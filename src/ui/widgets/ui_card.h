#pragma once

#include <limits>
#include <string>

#include "base/shared_list.h"
#include "net/packets/battle_enums.h"
#include "net/packets/fwd.h"
#include "system/url_data.h"
#include "ui/framework/pooled_ui.h"
#include "ui/widgets/ui_base.h"

namespace zqd {

class CardInfo;
class ClickArea;
class QJUI_ImageLoader;
class UIWidget;
enum class eCARD_RACE_TYPE : int32_t;

// How every screen shows a card: the base of the large, middle, small and piece sizes. It loads the picture, takes the
// clicks and shows the equipment-set badge; each size fills its level, grade, enchant and type in its own way. A card
// id without a table row never fails: the id form hides the card, the record forms leave it as it was.
class UI_Card : public UIBase {
    ZQD_COMPONENT(UI_Card, UIBase);

public:
    // Shown as "???".
    static constexpr int kHiddenLevel = std::numeric_limits<int>::max();

    void Init() override;
    void Uninit() override;
    // The callback gets the card widget; it is dropped when clicks are switched off.
    void ClickEnable(bool enable, Delegate<void(Ref<UIBase>)> clicked) override;
    void SetShow(bool show) override;
    bool IsShow() const;

    // Hides the badge, forgets the card and the picture and stops the clicks; what shows stays shown.
    virtual void UnSet();
    // Every other form ends here. `reverse` mirrors the picture, as for the enemy side of a board.
    virtual void Setup(int card_idn, const std::string& card_id, const std::string& image_id, int level, int enchant,
                       int grade, eCARD_RACE_TYPE race, const std::string& card_type_id, bool reverse);
    // Whether the level shown changed.
    virtual bool UpdateLevel(int /*level*/) { return true; }
    virtual void UpdateEnchant(int /*enchant*/) {}
    virtual void UpdateCardType(eCARD_RACE_TYPE /*race*/, const std::string& /*card_type_id*/) {}
    virtual void UpdateGrade(int /*grade*/) {}
    // Hides the whole card until `SetShow(true)`.
    virtual void InvalidCard();
    // What a battle keeps secret of the card; applied after a Setup.
    virtual void UpdateFromSecretFlags(eCardSecretValueFlag /*flags*/) {}

    void Setup(int card_idn, bool reverse);
    void Setup(int card_idn, int level, int enchant, bool reverse);
    void Setup(const Shared<CardInfo>& info, int level, int enchant, bool reverse);
    void Setup(const Shared<CardInfo>& info);
    void Setup(const Shared<CS_CardBaseData>& data, bool reverse);
    void Setup(const Shared<CS_CardBaseShortData>& data, bool reverse);
    // The row's id, texts, grade, race and type with the record's level and enchant.
    void Setup(const Shared<CS_CardBaseData>& data, const Shared<CardInfo>& info, bool reverse);
    // The record's id with the row's texts, grade, race and type.
    void Setup(const Shared<CS_CardBaseShortData>& data, const Shared<CardInfo>& info, bool reverse);

    int CardIDN() const { return mCardIDN; }
    eCARD_IMAGE_TYPE ImageType() const { return mImageType; }
    // Shows the badge of the one set that the equipment completes, if any.
    void SetupEquipSet(const SharedList<Shared<CS_EquipmentExpandData>>& equipment);
    void SetupEquipSetIDN(int set_idn);
    void SetImageReverse(bool reverse);
    Ref<QJUI_ImageLoader> CardImageLoader() const { return m_CardImageLoader; }
    Ref<UIWidget> CardRootWidget() const { return m_RootWidget; }

    static bool IsContainSecretValue(eCardSecretValueFlag flags, eCardSecretValueFlag flag);

protected:
    void OnClick();
    // The texture widget of the picture.
    Ref<UIWidget> PictureWidget() const;

    Ref<QJUI_ImageLoader> m_CardImageLoader;
    Ref<UIWidget> m_RootWidget;
    Ref<ClickArea> m_Collider;
    // A card without it never shows a badge.
    Ref<SceneObject> m_EquipSetParent;

    Delegate<void(Ref<UIBase>)> mOnClickedCallback;
    int mCardIDN = 0;
    eCARD_IMAGE_TYPE mImageType = eCARD_IMAGE_TYPE::ISIZE;
    bool mIsInit = false;

private:
    void HideEquipSet();

    // The badge shown: one that came with the card's own template and stays with it, or else the one made.
    Ref<UIBase> mEquipSet;
    PooledUI<UIBase> mMadeEquipSet;
};

}  // namespace zqd
