/*
 * Puts up a picture, a tip and a gauge for a page change, and an overlay when replies are late.
 * Show picks the table row and resets the gauge; after that the step methods only store a value,
 * which OnLateUpdate draws while the gauge is enabled. Complete fills the bar and ends that
 * drawing, and Hide takes the screen down. The overlay runs apart from this, on a list of awaited
 * reply ids and a countdown that OnLateUpdate runs down.
 */
#include "ui/loading_manager.h"
#include "base/text.h"
#include "engine/math/engine_random.h"
#include "engine/render/texture.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "system/bundles/zqd_bundle_manager.h"
#include "system/global_data.h"
#include "system/localize_manager.h"
#include "system/localize_text.h"
#include "system/scene_instance.h"
#include "system/url_data.h"
#include "tables/loading_image_info.h"

namespace zqd {

namespace {

constexpr float kLateReplySeconds = 2;

Ref<LoadingManager> _instance;

// The items take turns, from a random one on.
template <class T>
T NextInTurn(const List<T>& items, int& position) {
    // A negative position means that no turn was taken yet. The list must not be empty; both
    // callers check that first.
    if (position < 0) position = EngineRandom::Range(0, items.Count());
    // Wraps after the last item: of three, position 2 gives the last and leaves 3, which starts
    // over at 0. It also catches a list shorter than the one before, as the position outlives the
    // list.
    if (position >= items.Count()) position = 0;
    return items[position++];
}

}  // namespace

ZQD_DESCRIBE(LoadingManager) {
    ZQD_FIELDS(m_LoadingRoot, m_LoadingFrame, m_LoadingImageLoader, m_LoadingGaugeBG, m_LoadingGaugeProgress,
               m_LoadingTextFrame1, m_LoadingTextFrame2, m_LoadingText, m_NetworkLoadingRoot, m_NetworkLoadingText,
               m_LoadingGuageAnchorBottom);
}

Ref<LoadingManager> LoadingManager::Find() {
    return FindSceneInstance(_instance);
}

void LoadingManager::OnCreated() {
    _instance = this;
}

void LoadingManager::Init() {
    m_LoadingRoot->SetActive(false);
    m_NetworkLoadingRoot->SetActive(false);
}

bool LoadingManager::Show(const std::string& loadingPage, const std::string& hidePage, bool isHide,
                          const std::string& param, List<float> stepValues) {
    const Shared<LoadingImageInfo> row =
        LoadingImageInfoManager::Instance().FindLoadingShow(loadingPage, hidePage, param, isHide);
    // Leaves before anything is touched, so a refused change keeps the screen and the gauge as
    // they were.
    if (!row || row->ImageName.empty()) return false;

    m_LoadingRoot->SetActive(true);
    // The frame's size is read next, so the layout has to be brought up to date with the root
    // switched on.
    LayoutBox::Flush();
    m_LoadingText->SetWidth(static_cast<int>(m_LoadingFrame->Size().x) - 20);
    const std::string tip = NextTip(*row);
    m_LoadingText->SetText(tip);
    m_LoadingTextFrame1->SetAlpha(tip.empty() ? 0 : 1);
    m_LoadingTextFrame2->SetAlpha(tip.empty() ? 0 : 1);
    LayoutBox::Flush();
    ShowPicture(*row);

    mLoadingTimeout = row->LoadingTimeout;
    SceneObject& gauge = m_LoadingGaugeBG->Object();
    const Vector3 at = gauge.LocalPosition();
    // Counts from the middle of the frame: with a height of 1280 and an anchor of 30, y is 30 -
    // 640 = -610.
    gauge.SetLocalPosition({at.x, m_LoadingGuageAnchorBottom - m_LoadingFrame->Size().y / 2, at.z});
    m_LoadingGaugeProgress->SetValue(0);
    mLoadingGaugeEnable = true;
    mLoadingGaugeValue = 0;
    mLoadingLastStepValue = 0;
    mLoadingStep = 0;
    mLoadingStepValues = std::move(stepValues);
    return true;
}

// A text stored under the exact key wins. Otherwise the texts of the category with that name take
// turns, limited to those whose id contains the prefix, at any place in it.
std::string LoadingManager::NextTip(const LoadingImageInfo& row) {
    if (std::optional<std::string> text = GlobalData::FindLocalizeText(row.LoadingTextKey)) return std::move(*text);
    const auto category = GlobalData::GetStringCategoryAll(row.LoadingTextKey);
    const auto tips =
        OrEmpty(category).FindAll([&](const auto& text) { return Contains(text->ID(), row.LoadingTextIDPrefix); });
    return tips.IsEmpty() ? std::string() : NextInTurn(tips, mLoadingTextIdx)->Text();
}

// Falls back to the row's own name whenever the bundle index, the bundle or a matching asset is
// missing.
std::string LoadingManager::NextPictureName(const LoadingImageInfo& row) {
    if (!row.FromBundle) return row.ImageName;
    const auto index = ZQDBundleManager::InfoAsset();
    const auto bundle = index ? index->FindInfo(eBUNDLE_ASSET_TYPE::Image, "i_loading") : nullptr;
    if (!bundle) return row.ImageName;

    List<std::string> names;
    for (const auto& asset : bundle->AssetList()) {
        if (Contains(asset->Name, row.ImageName)) names.Add(asset->Name);
    }
    if (names.IsEmpty()) return row.ImageName;
    // Sorted so that the turns do not depend on the order in which the bundle lists its assets.
    names.Sort();
    const std::string name = NextInTurn(names, mLoadingFromBundleIdx);
    return bundle->UseOptimize ? Replace(name, "_opt", "") : name;
}

void LoadingManager::ShowPicture(const LoadingImageInfo& row) {
    const std::string name = NextPictureName(row);
    URLData::Image image;
    if (row.UseLocalize) image = URLData::GetLoadingImage(name + "_" + LocalizeManager::Instance().GetLocalize());
    // The localized picture counts only when it is already cached; otherwise the plain one is
    // taken.
    if (!image.is_cached) image = URLData::GetLoadingImage(name);

    m_LoadingImageLoader->UnSet();
    m_LoadingImageLoader->SetMakeScreenPerfect(m_LoadingFrame->Size().x, m_LoadingFrame->Size().y);
    m_LoadingImageLoader->Setup(image.tag, image.url, image.file_path);
}

bool LoadingManager::ChangeStepValue(List<float> stepValues) {
    if (!mLoadingGaugeEnable) return false;
    // Moves the start to the end of the current step: with shares of 0.2 and 0.3 at step 1 it goes
    // from 0.2 to 0.5, and the new shares fill on from there.
    mLoadingLastStepValue += mLoadingStepValues.AtOr(mLoadingStep);
    mLoadingStep = 0;
    mLoadingStepValues = std::move(stepValues);
    SetLoadingGaugeValue(0);
    return true;
}

// Adds the share of the step before to the running start, so steps must come in order and once
// each. Shares of 0.2, 0.3 and 0.5 start at 0, 0.2 and 0.5; a jump from step 0 to 2 would give
// 0.3.
void LoadingManager::SetLoadingStep(int step) {
    mLoadingStep = step;
    if (!mLoadingStepValues.HasIndex(step)) return;
    mLoadingLastStepValue = step == 0 ? 0 : mLoadingLastStepValue + mLoadingStepValues[step - 1];
    mLoadingGaugeValue = mLoadingLastStepValue;
}

void LoadingManager::SetLoadingGaugeValue(float fraction) {
    const bool has_share = mLoadingStepValues.HasIndex(mLoadingStep);
    // With a start of 0.2 and a share of 0.3, half done is 0.35. When the step has no share, the
    // fraction stands for the whole gauge.
    mLoadingGaugeValue = has_share ? mLoadingLastStepValue + mLoadingStepValues[mLoadingStep] * fraction : fraction;
}

bool LoadingManager::WaittingTimeout(float elapsed) {
    if (elapsed >= mLoadingTimeout) return false;
    SetLoadingGaugeValue(Ratio(elapsed, mLoadingTimeout));
    return true;
}

void LoadingManager::Complete() {
    // Set on the bar directly, because switching the gauge off stops OnLateUpdate from writing it.
    m_LoadingGaugeProgress->SetValue(1);
    mLoadingGaugeEnable = false;
    mLoadingStepValues.Clear();
}

void LoadingManager::Hide() {
    mLoadingGaugeEnable = false;
    m_LoadingText->SetText("");
    // The next change shows the next picture in turn; the image cache may keep this one, but not on the device.
    if (const Shared<Texture> picture = m_LoadingImageLoader->GetTexture()) picture->ReleaseDeviceCopy();
    m_LoadingImageLoader->UnSet();
    m_LoadingRoot->SetActive(false);
}

void LoadingManager::WaittingPacket(uint16_t replyId) {
    mWaittingPacketList.Add(replyId);
    mWaittingPacketTimeout = kLateReplySeconds;
}

void LoadingManager::ReceivedPacket(uint16_t replyId) {
    // A reply that nobody waited for changes nothing, and while other ids remain the countdown and
    // the overlay go on.
    if (!mWaittingPacketList.Remove(replyId) || !mWaittingPacketList.IsEmpty()) return;
    mWaittingPacketTimeout = 0;
    m_NetworkLoadingRoot->SetActive(false);
}

void LoadingManager::OnLateUpdate() {
    if (mLoadingGaugeEnable) m_LoadingGaugeProgress->SetValue(mLoadingGaugeValue);
    if (mWaittingPacketTimeout <= 0) return;
    // Unscaled, so slowing or pausing the game's time does not hold the overlay back.
    mWaittingPacketTimeout -= Time::UnscaledDelta();
    if (mWaittingPacketTimeout > 0) return;
    m_NetworkLoadingRoot->SetActive(true);
    m_NetworkLoadingText->SetText("Main_NetworkLoading");
}

}  // namespace zqd
