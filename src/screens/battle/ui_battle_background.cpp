/*
 * Loads the picture behind the board, sizes it to cover the root widget and places or moves it by
 * battle mode. Init picks the art and starts the load, the apply handler corrects the size once a
 * texture is there, and Begin starts the slow motion. Init must come before Begin, because the
 * motion starts from the size and position that Init has set. A screen resize repeats the sizing
 * and placing until UnInit unsubscribes.
 */
#include "screens/battle/ui_battle_background.h"

#include <algorithm>

#include "base/checked.h"
#include "battle/battle.h"
#include "engine/render/texture.h"
#include "engine/scene/describe.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/ui_root.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweens.h"
#include "player/battle_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_art.h"
#include "system/url_data.h"

namespace zqd {

ZQD_DESCRIBE(UIBattle_Background) {
    ZQD_FIELDS(m_Root, m_BackgroundLoader);
    ZQD_OPTIONAL_FIELDS(m_BackgroundBaseSize);
}

namespace {

// Time for one crossing; the ping-pong style takes as long again to come back.
constexpr float kPanSeconds = 50;
constexpr float kTurnSeconds = 100;
constexpr float kTurnScale = 1.2f;

bool LaidOutByStage(eBattleMode mode) {
    return mode == eBattleMode::WorldDungeon || mode == eBattleMode::EventDungeon ||
           mode == eBattleMode::ZuriredirDungeon;
}

bool Moves(eBattleMode mode) {
    return mode == eBattleMode::Simulation || mode == eBattleMode::Raid;
}

}  // namespace

void UIBattle_Background::Init(Ref<PAGE_Battle> page) {
    mPageBattle = std::move(page);
    const Battle& battle = *mPageBattle->GetBattle();
    const BattleArt art = BattleArt::Of(battle);
    mBGImage = art.background_image;
    mBGImageMotion = art.background_motion;
    m_BackgroundLoader->UnSet();
    // Leaves before the resize subscription, so a battle without a picture has nothing to refit.
    if (mBGImage.empty()) return;

    const URLData::Image image = URLData::GetDungeonImageURL(eDUNGEON_IMAGE_TYPE::LSIZE, mBGImage);
    // Set before Setup, so that an image applied during that call is handled too.
    m_BackgroundLoader->SetCallbackApply(Bind(this, &UIBattle_Background::OnBackgroundApplyHandler));
    const float root_height = static_cast<float>(m_Root->Height());
    // Fits the height and keeps the base shape: a root 720 high with the 1920 by 640 base gives
    // 720 / 640 * 1920 = 2160.
    const int width = ToInt(root_height / m_BackgroundBaseSize.y * m_BackgroundBaseSize.x);
    m_BackgroundLoader->Setup(width, ToInt(root_height), image.tag, image.url, image.file_path);
    PlaceOnRoot();
    // AddUnique keeps a repeated Init from subscribing the same handler twice.
    UIRoot::ScreenResized().AddUnique(Bind(this, &UIBattle_Background::FitToScreen));
}

void UIBattle_Background::FitToScreen() {
    if (mBGImage.empty() || !mPageBattle) return;
    // Pending layout is settled first, as the root's height is read right after.
    LayoutBox::Flush();
    const float root_height = static_cast<float>(m_Root->Height());
    m_BackgroundLoader->SetDimension(ToInt(root_height / m_BackgroundBaseSize.y * m_BackgroundBaseSize.x),
                                     ToInt(root_height));
    // Must run before PlaceOnRoot, which derives the stage offset from the loader's final width.
    OnBackgroundApplyHandler(true);
    PlaceOnRoot();
}

void UIBattle_Background::PlaceOnRoot() {
    const Battle& battle = *mPageBattle->GetBattle();
    SceneObject& loader = m_BackgroundLoader->Object();
    const eBattleMode mode = battle.BattleMode();
    if (LaidOutByStage(mode)) {
        // Stage 3 of 5 is centred; the first shows the left part of a wide picture, the last the right.
        const Shared<Battle>& current = BattleData::Instance().GetBattle();
        // The stage comes from the current battle in BattleData where there is one, and otherwise
        // from the page's battle.
        const int stage = current ? current->DungeonStageIdx : battle.DungeonStageIdx;
        // With a loader 2160 wide on a root of 1280 the step is 880 / 4 = 220, so stage 1 sits at
        // +440, stage 3 at 0 and stage 5 at -440.
        const int overhang_step = (m_BackgroundLoader->Width() - m_Root->Width()) / (STAGE_MAX - 1);
        const Vector3 position = loader.LocalPosition();
        loader.SetLocalPosition(
            {static_cast<float>(((STAGE_MAX + 1) / 2 - stage) * overhang_step), position.y, position.z});
    } else if (Moves(mode) && mBGImageMotion == eBGIMotion::Rotate) {
        // A turning picture needs spare room at the corners. A 1280 by 720 root gives a square of
        // 1280, scaled to 1536; its inner radius of 768 exceeds the root's half diagonal of about
        // 734.
        const int side = std::max(m_Root->Width(), m_Root->Height());
        m_BackgroundLoader->SetDimension(side, side);
        const Vector3 scale = loader.LocalScale();
        loader.SetLocalScale({kTurnScale, kTurnScale, scale.z});
    }
}

void UIBattle_Background::OnBackgroundApplyHandler(bool /*apply*/) {
    const Shared<Texture> texture = m_BackgroundLoader->GetTexture();
    if (!texture) return;
    const float texture_width = static_cast<float>(texture->Width());
    const float texture_height = static_cast<float>(texture->Height());
    // A texture of the base size already fits the dimensions that Init and FitToScreen set.
    if (texture_width == m_BackgroundBaseSize.x && texture_height == m_BackgroundBaseSize.y) return;
    const float root_width = static_cast<float>(m_Root->Width());
    const float root_height = static_cast<float>(m_Root->Height());
    float width = texture_width * (root_height / texture_height);
    float height = root_height;
    // Fitting the height left the sides bare, so the width is fitted instead and the height
    // overflows. A 1000 by 1000 texture on a 1280 by 720 root first gets 720 by 720, then 1280 by
    // 1280.
    if (width < root_width) {
        width = root_width;
        height = texture_height * (root_width / texture_width);
    }
    m_BackgroundLoader->SetDimension(ToInt(width), ToInt(height));
}

void UIBattle_Background::Begin() {
    if (mBGImage.empty() || !Moves(mPageBattle->GetBattle()->BattleMode())) return;
    const Ref<SceneObject> loader = &m_BackgroundLoader->Object();
    switch (mBGImageMotion) {
        case eBGIMotion::Position: {
            const float overhang = static_cast<float>(m_BackgroundLoader->Width() - m_Root->Width());
            Vector3 position = loader->LocalPosition();
            // Starts half the overhang to the right and pans the whole overhang to the left: with
            // 880 to spare, from +440 to -440 around the placed position.
            position.x += overhang * 0.5f;
            loader->SetLocalPosition(position);
            const Ref<TweenPosition> pan =
                TweenPosition::Begin(loader, kPanSeconds, {position.x - overhang, position.y, position.z});
            pan->style = UITweener::Style::PingPong;
            break;
        }
        case eBGIMotion::Rotate: {
            // Stops just short of a full turn, so the loop's jump back to 0 is only a hundredth of
            // a degree.
            const Ref<TweenRotation> turn = TweenRotation::Begin(loader, kTurnSeconds, {0, 0, 359.99f});
            turn->style = UITweener::Style::Loop;
            break;
        }
        default: break;
    }
}

void UIBattle_Background::UnInit() {
    UIRoot::ScreenResized() -= Bind(this, &UIBattle_Background::FitToScreen);
    if (m_BackgroundLoader) m_BackgroundLoader->UnSet();
    // With no page, FitToScreen returns at once.
    mPageBattle = nullptr;
}

}  // namespace zqd
