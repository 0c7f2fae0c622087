/*
 * Carries a list-based event detail through its life: hidden and idle after Init, built on the
 * first BeginShow, and updated each frame only once EndShow has run. A derived class fills in its
 * own data between those two calls. The row callbacks are bound once, with the list, and the frame
 * update needs both the flag from EndShow and the detail kept by BeginShow.
 */
#include "screens/events/uevent_object_list.h"

#include <utility>

#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/event.h"
#include "screens/events/page_uevent.h"

namespace zqd {

ZQD_DESCRIBE(UEventObjectList) {
    ZQD_FIELDS(m_Root, m_Title, m_RemainTimeText, m_Scroll);
}

void UEventObjectList::Init(const Ref<PAGE_UEvent>& page) {
    mPage = page;
    mUpdateEnable = false;
    SetHide();
}

// Until its first show the widget holds nothing that could be seen.
void UEventObjectList::SetHide() {
    if (m_Root) m_Root->SetAlpha(0);
    mUpdateEnable = false;
    mIsShow = false;
}

void UEventObjectList::UnInit() {
    mData = nullptr;
    mPage = nullptr;
    mUpdateEnable = false;
    // A widget that was not shown has no initialised list and no built content to let go.
    if (!mContentSetUp) return;
    ReleaseContent();
    m_Scroll->ItemDestroy();
}

void UEventObjectList::SetUpContent() {
    if (std::exchange(mContentSetUp, true)) return;
    Object().EnsureBuilt();
    LayoutBox::Flush();
    OnContentBuilt();
    m_Scroll->Init(0, Bind(this, &UEventObjectList::ScrollInitDelegate),
                   Bind(this, &UEventObjectList::ScrollRemoveDelegate),
                   Bind(this, &UEventObjectList::ScrollChangeIndexDelegate));
}

void UEventObjectList::BeginShow(const Shared<CS_UEventDetailData>& detail) {
    SetUpContent();
    m_Root->SetAlpha(1);
    mData = detail;
}

void UEventObjectList::EndShow() {
    mUpdateEnable = true;
    mIsShow = true;
}

void UEventObjectList::UpdateRemainText() {
    if (!mPage) return;
    // Once the page reports no more time to show, this also ends the OnShownFrame calls.
    if (!mPage->ShowExpireTime(*m_RemainTimeText, mData.Get())) mUpdateEnable = false;
}

void UEventObjectList::OnLateUpdate() {
    if (!mUpdateEnable || !mData) return;
    mSeconds += Time::UnscaledDelta();
    if (mSeconds >= 1) {
        mSeconds = 0;
        UpdateRemainText();
    }
    OnShownFrame();
}

}  // namespace zqd
