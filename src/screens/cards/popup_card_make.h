/*
 * Declares a popup that presents one card, picked by card_idn, in a manner chosen by eMakeType.
 * Callers enter through the static OpenPopup overloads, which share the card, make type, piece
 * count, callback and callback parameters and differ only in what they add to these. The popup
 * holds its large card through a PooledUI handle and lends other code a plain Ref to it.
 */
#pragma once

#include "base/routine.h"
#include "ui/framework/pooled_ui.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/card.h"

namespace zqd {

class AchievementInfo;
class CardInfo;
class LocalizeText;
class UIBase;
class UI_CardLarge;

// Presents a card that the player has just received, made, enchanted or turned into pieces, with a full-screen
// effect. It sends nothing: the screen that obtained the card opens it after its own reply.
class POPUP_CardMake : public PopupOf<PopupCardMakeProperty> {
    ZQD_COMPONENT(POPUP_CardMake, PopupBase);

public:
    using eMakeType = PopupCardMakeProperty::eMakeType;

    static constexpr float CARD_APPEAR_TIME = 0.15f;
    static constexpr const char* ENCHANT_EFFECT_ID = "UI_CardEnchant";
    static constexpr const char* ENCHANT_EFFECT_STAR_ID = "UI_CardEnchantStar";
    static constexpr const char* ENCHANT_EFFECT_PLUS_ID = "UI_CardEnchantPlus";
    static constexpr const char* CARD_TO_PIECE_EFFECT_ID = "UI_CardMakePiece";

    POPUP_CardMake();

    static void OpenPopup(int card_idn, eMakeType make_type, int card_piece, delegatePopupCallback callback,
                          ValueList callback_params);
    // Adds the enchant level the card had before, next to the arguments the overloads share.
    static void OpenPopup(int card_idn, eMakeType make_type, int card_piece, int prev_enchant,
                          delegatePopupCallback callback, ValueList callback_params);
    static void OpenPopup(int card_idn, eMakeType make_type, int card_piece, Shared<AchievementInfo> achievement,
                          delegatePopupCallback callback, ValueList callback_params);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void PostInit() override;
    void Begin() override;
    void Close() override;
    void UnInit() override;
    bool AutoEnableCompleteNotification() override { return false; }
    bool AutoEnableCollectionNotificaiton() override { return false; }

    // Returned by reference to the popup's own string, so a caller that needs the text after the
    // popup is gone must copy it.
    const std::string& EffectID() const { return mEffectID; }
    const std::string& EnchantEffectStarID() const { return mEnchantEffectStarID; }
    Ref<UI_CardLarge> CardLarge() const { return mCardLarge.Get(); }
    // The targets of the per-level enchant effect, in the order played.
    const List<Ref<SceneObject>>& EnchantTargets() const { return mEnchantTargets; }

    Ref<SceneObject> m_BigCardParent;
    Ref<SceneObject> m_SamllCardParent;
    Ref<SceneObject> m_CardParent;
    Ref<UIPanel> m_TopPanel;
    Ref<UIPanel> m_StarEffectPanel;
    Ref<LocalizeText> m_TitleText;
    Ref<LocalizeText> m_SubTitleText;

private:
    // Has no argument for an earlier enchant level or an achievement, so an overload that received
    // one can hand it on only inside request.
    static void Open(const Shared<PopupCardMakeProperty>& request, int card_idn, eMakeType make_type, int card_piece,
                     delegatePopupCallback callback, ValueList callback_params);
    Routine PlayEffect();
    void ShowTopPanel();
    void OnLargeCardClicked(Ref<UIBase> widget);

    PooledUI<UI_CardLarge> mCardLarge;
    std::string mEffectID;
    std::string mEnchantEffectStarID;
    Shared<CardInfo> mCardInfo;
    List<Ref<SceneObject>> mEnchantTargets;
};

}  // namespace zqd
