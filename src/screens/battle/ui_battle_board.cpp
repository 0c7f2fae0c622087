/*
 * Shows the battle's board picture through two image loaders, one holding the picture on show and
 * the other receiving the next. BoardSwitch picks the receiving loader and starts the load;
 * OnBoardLoaded and OnBoardApply then carry the change on, and OnBoardSwitchFinished empties the
 * old loader and lets the waiter go. The callbacks read the members that BoardSwitch has set, so
 * these describe one switch at a time. Init must come first, and UnInit gives up the effects, the
 * pictures and the waiter.
 */
#include "screens/battle/ui_battle_board.h"

#include "base/checked.h"
#include "battle/battle.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/springs.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_texture.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweens.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_art.h"
#include "screens/battle/ui_battle_text_container.h"
#include "system/url_data.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/wait_event_delegate.h"

namespace zqd {

ZQD_DESCRIBE(UIBattle_Board) {
    ZQD_FIELDS(m_MainRoot, m_BoardImageTransform, m_BoardLoader, m_BoardTopSmooth, m_BoardBottomSmooth,
               m_BoardLeftSmooth, m_BoardRightSmooth, m_TextContainer);
    ZQD_OPTIONAL_FIELDS(m_BoardBaseSize, m_BoardSmoothFromVertical, m_BoardSmoothFromHorizontal);
}

namespace {

// Each layer group of the board's effect draws just below its panel.
constexpr int kBelowPanel = 10;

// Moves an edge in x and y only; its z stays as the scene set it.
void PlaceEdge(const Ref<UISprite>& edge, float x, float y, int width, int height) {
    const Vector3 position = edge->Object().LocalPosition();
    edge->Object().SetLocalPosition({x, y, position.z});
    edge->SetDimensions(width, height);
}

}  // namespace

void UIBattle_Board::Init(Ref<PAGE_Battle> page) {
    mPageBattle = std::move(page);
    m_TextContainer->Init();
    // The art is read from the page's battle, so the battle must exist before Init.
    const BattleArt art = BattleArt::Of(*mPageBattle->GetBattle());
    const float root_width = static_cast<float>(m_MainRoot->Width());
    const float root_height = static_cast<float>(m_MainRoot->Height());
    // With a root 720 high and the default inset of 84, the top edge stands at y = 360 - 84 = 276
    // and the bottom edge at -276.
    PlaceEdge(m_BoardTopSmooth, 0, root_height * 0.5f - m_BoardSmoothFromVertical.x, ToInt(root_width * 2),
              ToInt(root_height));
    PlaceEdge(m_BoardBottomSmooth, 0, m_BoardSmoothFromVertical.y - root_height * 0.5f, ToInt(root_width * 2),
              ToInt(root_height));
    m_BoardLeftSmooth->SetAlpha(0);
    m_BoardRightSmooth->SetAlpha(0);
    // With both names empty, the switch below finds no earlier effect to halt or replace.
    mBoardEffect.clear();
    mBoardImage.clear();
    BoardSwitch(eBoardSwitchType::None, art.board_image, art.screen_effect, nullptr, 0);
}

void UIBattle_Board::BoardSwitch(eBoardSwitchType switch_type, const std::string& board_image_name,
                                 const std::string& board_effect_name, const Shared<WaitEventDelegate>& wait,
                                 float duration) {
    FxParticleCamera& effects = FxParticleCamera::Instance();
    if (!mBoardEffect.empty()) effects.HaltEffect(mBoardEffect);
    mBoardEffectUnloadReserve.clear();
    if (board_effect_name != mBoardEffect) {
        // The old effect is only noted here; OnBoardLoaded destroys it once the new picture has
        // come.
        mBoardEffectUnloadReserve = mBoardEffect;
        mBoardEffect = board_effect_name;
        if (!mBoardEffect.empty()) {
            const PAGE_Battle& page = *mPageBattle;
            const FxParticleCamera::BandQueues bands = {
                page.m_Panel_Board->StartingRenderQueue() - kBelowPanel,
                page.m_Panel_EnemyDeck->StartingRenderQueue() - kBelowPanel,
                page.m_Panel_SelfDeck->StartingRenderQueue() - kBelowPanel,
                page.m_Panel_BoardTop->StartingRenderQueue() - kBelowPanel,
            };
            effects.LoadEffectImmediateMultiRenderQueue(mBoardEffect, bands, true, 1);
        }
    }
    mBoardSwitchWait = wait;
    mSwitchBoardTime = duration;
    // The loader not in use receives the picture. A finished switch empties the other one, so the
    // two take turns: 0 first, then 1, then 0 again.
    mCurrBoardIdx = m_BoardLoader[0]->IsSetup() ? 1 : 0;
    mBoardSwitchType = switch_type;
    // A fade to the picture already on show changes the effect alone. It leaves before the
    // waiter's count is raised, since no load will follow to lower it.
    if (switch_type == eBoardSwitchType::Fade && board_image_name == mBoardImage) return;
    mBoardImage = board_image_name;
    // This is matched by the single decrement in OnBoardSwitchFinished; a path that never got
    // there would leave the waiter waiting.
    if (wait) wait->IncrementWaitCount();

    const URLData::Image image = URLData::GetBoardImageURL(eBOARD_IMAGE_TYPE::LSIZE, board_image_name);
    const Ref<QJUI_ImageLoader>& loader = m_BoardLoader[mCurrBoardIdx];
    loader->m_SmoothedApply = switch_type == eBoardSwitchType::Fade;
    loader->m_SmoothApplyTime = mSwitchBoardTime;
    // The callbacks and the position are in place before Setup, so they hold however soon the
    // loader answers.
    loader->SetCallbackLoad(Bind(this, &UIBattle_Board::OnBoardLoaded));
    loader->SetCallbackApply(Bind(this, &UIBattle_Board::OnBoardApply));
    const float root_height = static_cast<float>(m_MainRoot->Height());
    Reposition(switch_type, 0, root_height);
    // The picture fills the root's height and keeps the base proportions. At a height of 1080 the
    // default 1380 by 720 gives a width of 1080 / 720 * 1380 = 2070.
    const int image_width = ToInt(root_height / m_BoardBaseSize.y * m_BoardBaseSize.x);
    loader->Setup(image_width, ToInt(root_height), image.tag, image.url, image.file_path);

    const int root_width = m_MainRoot->Width();
    if (image_width >= root_width) {
        m_BoardLeftSmooth->SetAlpha(0);
        m_BoardRightSmooth->SetAlpha(0);
        return;
    }
    // The side edges are the top edge's sprite turned on its side.
    m_BoardLeftSmooth->SetAlpha(1);
    m_BoardRightSmooth->SetAlpha(1);
    // Here the picture is narrower than the root. With a root of 1560 by 720 the width is 1380 and
    // half of it 690, so the edges stand at x = 84 - 690 = -606 and 690 - 84 = 606.
    const float half = static_cast<float>(image_width) * 0.5f;
    PlaceEdge(m_BoardLeftSmooth, m_BoardSmoothFromHorizontal.x - half, 0, ToInt(root_height), root_width * 2);
    PlaceEdge(m_BoardRightSmooth, half - m_BoardSmoothFromHorizontal.y, 0, ToInt(root_height), root_width * 2);
}

void UIBattle_Board::Reposition(eBoardSwitchType switch_type, float /*width*/, float height) {
    SceneObject& receiving = m_BoardLoader[mCurrBoardIdx]->Object();
    const SceneObject& showing = m_BoardLoader[1 - mCurrBoardIdx]->Object();
    switch (switch_type) {
        case eBoardSwitchType::Bottom2Top: {
            // The new picture goes one root height below the old one, and OnBoardApply later lifts
            // their common parent by the same height. With a height of 720, the first move puts
            // the picture at -720 and the parent at 720; the next uses -1440 and 1440.
            const Vector3 position = receiving.LocalPosition();
            receiving.SetLocalPosition({position.x, showing.LocalPosition().y - height, position.z});
            break;
        }
        case eBoardSwitchType::Fade:
            // Earlier upward moves leave the parent and the loaders away from the origin. A fade
            // needs both pictures in the same place, so all offsets are cleared.
            m_BoardImageTransform->SetLocalPosition({});
            for (const Ref<QJUI_ImageLoader>& loader : m_BoardLoader) loader->Object().SetLocalPosition({});
            break;
        default: break;
    }
}

void UIBattle_Board::OnBoardLoaded(bool complete) {
    if (!complete) {
        OnBoardSwitchFinished();
        return;
    }
    const Ref<QJUI_ImageLoader>& other = m_BoardLoader[1 - mCurrBoardIdx];
    // A fade ends when the old picture's alpha has reached 0. The other kinds do not finish here
    // but in OnBoardApply.
    if (other->IsSetup() && mBoardSwitchType == eBoardSwitchType::Fade) {
        const Ref<TweenAlpha> fade = TweenAlpha::Begin(&other->Object(), mSwitchBoardTime, 0.f);
        fade->on_finished_once += Bind(this, &UIBattle_Board::OnBoardSwitchFinished);
    } else if (mBoardSwitchType == eBoardSwitchType::Fade) {
        // Nothing to fade out: the new board stands at once.
        OnBoardSwitchFinished();
    }
    if (!mBoardEffectUnloadReserve.empty()) FxParticleCamera::Instance().DestroyEffect(mBoardEffectUnloadReserve);
    mBoardEffectUnloadReserve.clear();
}

void UIBattle_Board::OnBoardApply(bool apply) {
    if (!apply) {
        OnBoardSwitchFinished();
        return;
    }
    switch (mBoardSwitchType) {
        case eBoardSwitchType::Bottom2Top: {
            // The target is relative to where the parent stands now, as the offsets of earlier
            // moves add up.
            const Vector3 from = m_BoardImageTransform->LocalPosition();
            const float height = static_cast<float>(m_MainRoot->Height());
            const Ref<SpringPosition> spring =
                SpringPosition::Begin(m_BoardImageTransform, {from.x, from.y + height, from.z}, mSwitchBoardTime);
            spring->on_finished_once += Bind(this, &UIBattle_Board::OnBoardSwitchFinished);
            break;
        }
        case eBoardSwitchType::Fade:
            // The end of a fade is reported from OnBoardLoaded; this only gives the waiter the
            // fade's time.
            if (mBoardSwitchWait) mBoardSwitchWait->AddWaitTime(mSwitchBoardTime);
            break;
        default:
            // The first board, and the kinds that define no movement, stand at once.
            OnBoardSwitchFinished();
            break;
    }
}

void UIBattle_Board::OnBoardSwitchFinished() {
    m_BoardLoader[1 - mCurrBoardIdx]->UnSet();
    if (mBoardSwitchWait) mBoardSwitchWait->DecrementWaitCount();
    // Dropping the waiter keeps a second call for the same switch from lowering its count twice.
    mBoardSwitchWait = nullptr;
}

void UIBattle_Board::Begin() {
    if (mBoardEffect.empty()) return;
    FxParticleCamera::Instance().PlayEffectAll(mBoardEffect, true, &Object());
}

void UIBattle_Board::UnInit() {
    FxParticleCamera& effects = FxParticleCamera::Instance();
    if (!mBoardEffect.empty()) effects.DestroyEffect(mBoardEffect);
    // A switch that is still loading leaves its old effect noted here, so both names have to be
    // cleared up.
    if (!mBoardEffectUnloadReserve.empty()) effects.DestroyEffect(mBoardEffectUnloadReserve);
    mBoardEffect.clear();
    mBoardEffectUnloadReserve.clear();
    for (const Ref<QJUI_ImageLoader>& loader : m_BoardLoader) loader->UnSet();
    mBoardSwitchWait = nullptr;
    m_TextContainer->UnInit();
}

}  // namespace zqd
