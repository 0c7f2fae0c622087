#pragma once

#include "base/routine.h"
#include "ui/framework/page_base.h"

namespace zqd {

class ClipPlayer;
class LocalizeText;
class QJUI_ImageLoader;
class UIWidget;

// The first world's ending: a picture and lines of text, shown through named clips. The story's controller drives it
// and hears when each phase is over; without a story due the page goes straight on to the lobby.
class PAGE_WorldEnding : public PageBase {
    ZQD_COMPONENT(PAGE_WorldEnding, PageBase);

public:
    static constexpr const char* kStartClip = "Anim_Ending_Start";
    static constexpr const char* kTextStartClip = "Anim_Ending_Text_Start";
    static constexpr const char* kTextEndClip = "Anim_Ending_Text_End";
    static constexpr const char* kEndClip = "Anim_Ending_End";
    static constexpr const char* kBackgroundStartClip = "Anim_Ending_Background_Start";
    static constexpr const char* kBackgroundEndClip = "Anim_Ending_Background_End";

    void Begin() override;
    void UnInit() override;

    void Setup(const std::string& image_id, List<std::string> text_list);
    void Setup(const std::string& image_id);
    void Play();
    void PlayBackgroundAni();
    void PlayBackgroundEndAni();
    Routine CheckAniTime(Action onAniEnd, float time);

    const std::optional<List<std::string>>& TextList() const { return mTextList; }

    Ref<UIWidget> m_RootWidget;
    Ref<QJUI_ImageLoader> m_BGImageLoader;
    Ref<ClipPlayer> m_Animation;
    List<Ref<LocalizeText>> m_LabelList;

private:
    void PlayThen(const char* clip, Action after);
    void PlayTextPhase();
    void RaiseEvent(const char* name);

    // Empty at first; gone once the page is left.
    std::optional<List<std::string>> mTextList = List<std::string>();
};

}  // namespace zqd
