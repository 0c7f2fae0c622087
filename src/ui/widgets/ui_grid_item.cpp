/*
 * Keeps a grid's rows at the wanted count by cloning a template and setting surplus rows aside for
 * reuse. Refresh creates or removes rows, then lets the callback fill the rows in use and lays out
 * the grid.
 */
#include "ui/widgets/ui_grid_item.h"

#include "base/checked.h"
#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_widget.h"

namespace zqd {

ZQD_DESCRIBE(UIGridItem) {
    ZQD_FIELDS(m_Grid, m_Template);
    ZQD_OPTIONAL_FIELDS(m_Root);
}

void UIGridItem::Init(int count, DelInitCallback init, DelUnInitCallback uninit, DelRefreshCallback refresh) {
    mInitCallback = std::move(init);
    mUnInitCallback = std::move(uninit);
    mRefreshCallback = std::move(refresh);
    m_Template->SetActive(false);
    CreateObject(count);
}

void UIGridItem::UnInit() {
    mUnInitCallback(std::exchange(mDataList, {}));
    mUnInitCallback(std::exchange(mNotUseDataList, {}));
}

void UIGridItem::Refresh(int count) {
    const int missing = SaturatingSub(count, mDataList.Count());
    // At most one of the two calls acts: from 10 rows to 7, missing is -3, so CreateObject is idle
    // and RemoveObject takes 3.
    CreateObject(missing);
    RemoveObject(SaturatingSub(0, missing));
    mRefreshCallback(Items(mDataList));
    m_Grid->Reposition();
}

void UIGridItem::SetShow(bool show) {
    if (m_Root) m_Root->SetAlpha(show ? 1 : 0);
}

void UIGridItem::CreateObject(int count) {
    Items batch;
    while (batch.Count() < count) {
        const Shared<UIGridItemBase> item = mNotUseDataList.IsEmpty()
                                                ? MakeShared<UIGridItemBase>(m_Template->Clone(&m_Grid->Object()))
                                                : mNotUseDataList.TakeFirst();
        // The batch joins mDataList only after the loop, so both counts are needed: 5 rows and 2
        // new ones give 7.
        item->Index = mDataList.Count() + batch.Count();
        item->Target->SetActive(true);
        item->Target->SetName(Format("{0:000}", item->Index));
        batch.Add(item);
    }
    if (batch.IsEmpty()) return;
    mInitCallback(batch);
    mDataList.AddRange(batch);
}

void UIGridItem::RemoveObject(int count) {
    if (count <= 0 || count > mDataList.Count()) return;
    // Taking at the same place keeps the order: of 10 rows cut to 7, rows 7, 8 and 9 join the
    // spares in that order.
    const int kept = mDataList.Count() - count;
    while (mDataList.Count() > kept) mNotUseDataList.Add(mDataList.TakeAt(kept))->Target->SetActive(false);
}

}  // namespace zqd
