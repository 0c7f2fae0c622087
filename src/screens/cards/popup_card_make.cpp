/*
 * Presents a card that was just gained, turned into pieces or enchanted, with an effect that plays
 * before the top panel appears. The OpenPopup overloads fill a request; Init picks the effect,
 * texts and parent from the make type, PostInit fills the card and loads the effects, and Begin
 * starts the PlayEffect routine. That routine ends in ShowTopPanel on both of its paths. mEffectID
 * links the stages: when it is empty they skip loading and cleanup, and when it is the enchant
 * effect a second effect for the stars goes with it. Close halts the main effect and UnInit
 * destroys what was loaded.
 */
#include "screens/cards/popup_card_make.h"

#include "base/log.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/card_data.h"
#include "player/player_card_data.h"
#include "screens/cards/popup_card_book_detail.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tables/achievement_info.h"
#include "tables/card_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_reward_pack.h"
#include "ui/framework/prefab_manager.h"
#include "ui/services/tutorial.h"
#include "ui/widgets/ui_card_large.h"

namespace zqd {

ZQD_DESCRIBE(POPUP_CardMake) {
    ZQD_FIELDS(m_BigCardParent, m_SamllCardParent, m_TopPanel, m_StarEffectPanel, m_TitleText, m_SubTitleText);
    // Optional because Init assigns it: it points to the big or the small parent, depending on the
    // make type.
    ZQD_OPTIONAL_FIELDS(m_CardParent);
}

POPUP_CardMake::POPUP_CardMake() {
    mWebViewCheckIgnore = true;
    mPackagePopupCheckIgnore = true;
}

// The shared end of the overloads: each creates the request and sets its own extra field, if it
// has one, and this fills in the rest and opens the popup.
void POPUP_CardMake::Open(const Shared<PopupCardMakeProperty>& request, int card_idn, eMakeType make_type,
                          int card_piece, delegatePopupCallback callback, ValueList callback_params) {
    request->m_CardIDN = card_idn;
    request->m_MakeType = make_type;
    request->m_CardPiece = card_piece;
    request->m_Callback = std::move(callback);
    request->m_CallbackParams = std::move(callback_params);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_CardMake::OpenPopup(int card_idn, eMakeType make_type, int card_piece, delegatePopupCallback callback,
                               ValueList callback_params) {
    Open(MakeShared<PopupCardMakeProperty>(), card_idn, make_type, card_piece, std::move(callback),
         std::move(callback_params));
}

void POPUP_CardMake::OpenPopup(int card_idn, eMakeType make_type, int card_piece, int prev_enchant,
                               delegatePopupCallback callback, ValueList callback_params) {
    const auto request = MakeShared<PopupCardMakeProperty>();
    // The enchant level before the change. The card is first shown at this level, and PlayEffect
    // counts up from it.
    request->m_PrevEnchant = prev_enchant;
    Open(request, card_idn, make_type, card_piece, std::move(callback), std::move(callback_params));
}

void POPUP_CardMake::OpenPopup(int card_idn, eMakeType make_type, int card_piece, Shared<AchievementInfo> achievement,
                               delegatePopupCallback callback, ValueList callback_params) {
    const auto request = MakeShared<PopupCardMakeProperty>();
    request->m_AchievementInfo = std::move(achievement);
    Open(request, card_idn, make_type, card_piece, std::move(callback), std::move(callback_params));
}

void POPUP_CardMake::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    mCardInfo = CardInfoManager::Instance().GetInfoByIntKey(mProp->m_CardIDN);
    // Cleared before the switch, so a make type that matches no case leaves it empty, which the
    // later stages take as no effect.
    mEffectID.clear();
    // A card without a table entry counts as grade 1, so an effect can still be chosen.
    const int grade = mCardInfo ? mCardInfo->Grade : 1;
    switch (mProp->m_MakeType) {
        case eMakeType::NewCard:
        case eMakeType::PieceToCard:
            mEffectID = POPUP_RewardPack::CardMakeEffectTiny::EffectOfGrade(grade);
            m_SubTitleText->SetText("");
            m_CardParent = m_BigCardParent;
            break;
        case eMakeType::CardToPiece:
            mEffectID = CARD_TO_PIECE_EFFECT_ID;
            m_SubTitleText->SetText("POPUP_CardMake_CardAlreadyHave", {mProp->m_CardPiece});
            m_CardParent = m_SamllCardParent;
            break;
        case eMakeType::Enchant:
            mEffectID = ENCHANT_EFFECT_ID;
            m_SubTitleText->SetText("");
            m_CardParent = m_BigCardParent;
            // JP gets the plus effect, the others the star effect. This ID is set only for
            // Enchant, which is why later uses of it are guarded by the enchant effect's ID.
            mEnchantEffectStarID =
                GlobalData::IsGlobal(eGlobalType::JP) ? ENCHANT_EFFECT_PLUS_ID : ENCHANT_EFFECT_STAR_ID;
            break;
    }
    // An achievement takes over the title, whatever the make type; otherwise the text key is built
    // from the make type.
    if (mProp->m_AchievementInfo) {
        m_TitleText->SetText("POPUP_CardMake_Achievement",
                             {GlobalData::GetLocalizeText(mProp->m_AchievementInfo->NameKey)});
    } else {
        m_TitleText->SetText(Format("POPUP_CardMake_{0}", mProp->m_MakeType));
    }
    // Has to follow the switch, which decides m_CardParent.
    mCardLarge = PrefabManager::Instance().TakeUI<UI_CardLarge>(m_CardParent);
    mCardLarge->ClickEnable(true, Bind(this, &POPUP_CardMake::OnLargeCardClicked));
    mCardLarge->AddWidgetsDepth(30, 50);
    // Hidden until ShowTopPanel, after the effect has run.
    m_TopPanel->SetAlpha(0);
}

void POPUP_CardMake::PostInit() {
    if (mProp->m_MakeType == eMakeType::Enchant) {
        if (const Shared<CS_CardData> card = PlayerCardData::Instance().GetCard(mProp->m_CardIDN)) {
            mCardLarge->Setup(card, false);
            // The player's card already holds the new enchant level, so the display is set back to
            // the old one for PlayEffect to raise step by step.
            mCardLarge->UpdateEnchant(mProp->m_PrevEnchant);
            // Starts slightly small and fully transparent; the tweens in PlayEffect bring both
            // scale and alpha to 1.
            mCardLarge->Object().SetLocalScale({0.95f, 0.95f, 1});
            TweenAlpha::Begin(&mCardLarge->Object(), 0, 0.0f);
        }
    } else if (mCardInfo) {
        mCardLarge->Setup(mCardInfo, 1, 0, false);
    }
    if (!mEffectID.empty()) {
        FxParticleCamera::Instance().LoadEffectImmediate(mEffectID, m_TopPanel->StartingRenderQueue());
        if (mEffectID == ENCHANT_EFFECT_ID) {
            FxParticleCamera::Instance().LoadEffectImmediate(mEnchantEffectStarID,
                                                             m_StarEffectPanel->StartingRenderQueue());
        }
    }
    PopupBase::PostInit();
}

void POPUP_CardMake::Begin() {
    PopupBase::Begin();
    if (!mEffectID.empty()) {
        // The panels' render queues are read again here, so the effects follow the current values
        // and not those from loading.
        FxParticleCamera::UpdateRenderQueue(mEffectID, m_TopPanel->StartingRenderQueue());
        if (mEffectID == ENCHANT_EFFECT_ID) {
            FxParticleCamera::UpdateRenderQueue(mEnchantEffectStarID, m_StarEffectPanel->StartingRenderQueue());
        }
    }
    Tutorial::Current().CustomEvent("POPUP_CardMake_Begin", this);
    StartRoutine(PlayEffect());
}

Routine POPUP_CardMake::PlayEffect() {
    FxParticleCamera& fx = FxParticleCamera::Instance();
    if (mProp->m_MakeType != eMakeType::Enchant) {
        // The play call returns how long the part lasts, and the routine waits that long before
        // starting the finish and showing the panel.
        co_await WaitSeconds(fx.PlayEffectEmitterStaticName(mEffectID, "Act"));
        fx.PlayEffectEmitterStaticName(mEffectID, "Finish");
        ShowTopPanel();
        co_return;
    }

    TweenScale::Begin(&mCardLarge->Object(), CARD_APPEAR_TIME, Vector3{1, 1, 1});
    TweenAlpha::Begin(&mCardLarge->Object(), CARD_APPEAR_TIME, 1.0f);
    co_await WaitSeconds(CARD_APPEAR_TIME);
    fx.PlayEffectEmitterStaticName(ENCHANT_EFFECT_ID, "Act");
    fx.PlayEffectEmitterStaticName(ENCHANT_EFFECT_ID, "Finish");
    const List<Ref<UISprite>>& stars = mCardLarge->StarList();
    const Ref<SceneObject> jp_text = mCardLarge->m_VerJP.m_EnchantTextParent;
    const bool jp = GlobalData::IsGlobal(eGlobalType::JP);
    const Shared<CS_CardData> card = PlayerCardData::Instance().GetCard(mProp->m_CardIDN);
    // Runs once for each level gained: from 1 to 3 it handles levels 1 and 2, lighting stars[1]
    // and then stars[2]. If the player's card is not found the loop is skipped, and the panel
    // still appears.
    for (int level = mProp->m_PrevEnchant; card && level < card->enchant; ++level) {
        Ref<SceneObject> target = jp_text;
        // Outside JP the effect sits on the star of that index, or on the first star when the
        // index is past the end: level 5 with five stars uses stars[0]. In JP, or with no stars,
        // it sits on the enchant text.
        if (!jp && !stars.IsEmpty()) target = &stars[level < stars.Count() ? level : 0]->Object();
        mEnchantTargets.Add(target);
        co_await WaitSeconds(fx.PlayEffectEmitterClone(mEnchantEffectStarID, "Act", 1, false, target, false));
        // Raised only after the effect for this step has been waited out, so the card shows level
        // + 1 as its star finishes.
        mCardLarge->UpdateEnchant(level + 1);
    }
    ShowTopPanel();
}

void POPUP_CardMake::ShowTopPanel() {
    m_TopPanel->SetAlpha(1);
    // Collection notices are enabled together with the panel, so this point comes after the
    // animation on either path.
    AlarmManager::Instance().SetEnabledCollectionNotification(true);
}

void POPUP_CardMake::OnLargeCardClicked(Ref<UIBase> widget) {
    const Ref<UI_CardLarge> card = As<UI_CardLarge>(widget);
    // The click arrives as a general widget; anything that is not a large card is ignored, without
    // sound or popup.
    if (!card) return;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    POPUP_CardBookDetail::OpenPopup(mProp->m_CardIDN, false, {}, {});
}

void POPUP_CardMake::Close() {
    // Only halts the effect; destroying it is left to UnInit.
    if (!mEffectID.empty()) FxParticleCamera::Instance().HaltEffect(mEffectID);
    PopupBase::Close();
}

void POPUP_CardMake::UnInit() {
    mCardLarge.Reset();
    if (!mEffectID.empty()) FxParticleCamera::Instance().DestroyEffect(mEffectID);
    // Mirrors the condition under which PostInit loaded the star effect, so the two must change
    // together.
    if (mEffectID == ENCHANT_EFFECT_ID) FxParticleCamera::Instance().DestroyEffect(mEnchantEffectStarID);
    PopupBase::UnInit();
}

}  // namespace zqd
