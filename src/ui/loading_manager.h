#pragma once

#include <string>
#include "base/list.h"
#include "engine/scene/component.h"

namespace zqd {

class LoadingImageInfo;
class LocalizeText;
class QJUI_ImageLoader;
class UILabel;
class UIProgressBar;
class UISprite;
class UIWidget;

// The loading screen between pages, with its picture, tip and gauge; and the overlay for a reply that is late.
class LoadingManager : public Component {
    ZQD_COMPONENT(LoadingManager, Component);

public:
    // Without a manager in the scene both warn; the first then gives none and the second throws.
    static Ref<LoadingManager> Find();
    static LoadingManager& Instance() { return *Find(); }

    void Init();

    // `stepValues` are the shares of the gauge that the steps fill. False when the table has no picture for the change.
    bool Show(const std::string& loadingPage, const std::string& hidePage, bool isHide, const std::string& param,
              List<float> stepValues);
    // Goes on from the end of the current step with new shares. False when no gauge is running.
    bool ChangeStepValue(List<float> stepValues);
    void SetLoadingStep(int step);
    // The part of the current step that is done.
    void SetLoadingGaugeValue(float fraction);
    // True, and moving the gauge, until the picture has been up for its least time.
    bool WaittingTimeout(float elapsed);
    void Complete();
    void Hide();

    // The overlay comes up two seconds after the last of these calls, and stays until every reply is in.
    void WaittingPacket(uint16_t replyId);
    void ReceivedPacket(uint16_t replyId);

protected:
    void OnCreated() override;

private:
    void OnLateUpdate() override;
    std::string NextTip(const LoadingImageInfo& row);
    std::string NextPictureName(const LoadingImageInfo& row);
    void ShowPicture(const LoadingImageInfo& row);

    Ref<SceneObject> m_LoadingRoot;
    Ref<UIWidget> m_LoadingFrame;
    Ref<QJUI_ImageLoader> m_LoadingImageLoader;
    Ref<UISprite> m_LoadingGaugeBG;
    Ref<UIProgressBar> m_LoadingGaugeProgress;
    Ref<UIWidget> m_LoadingTextFrame1;
    Ref<UIWidget> m_LoadingTextFrame2;
    Ref<UILabel> m_LoadingText;
    Ref<SceneObject> m_NetworkLoadingRoot;
    Ref<LocalizeText> m_NetworkLoadingText;
    // How high above the frame's bottom edge the gauge stands.
    float m_LoadingGuageAnchorBottom = 30;

    bool mLoadingGaugeEnable = false;
    float mLoadingTimeout = 0;
    float mLoadingGaugeValue = 0;
    float mLoadingLastStepValue = 0;
    int mLoadingStep = 0;
    List<float> mLoadingStepValues;
    int mLoadingFromBundleIdx = -1;
    int mLoadingTextIdx = -1;
    List<uint16_t> mWaittingPacketList;
    float mWaittingPacketTimeout = 0;
};

}  // namespace zqd
