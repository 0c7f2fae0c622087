#pragma once

#include "engine/scene/component.h"
#include "net/packets/fwd.h"
#include "tables/equipment_info.h"

namespace zqd {

class LocalizeText;
class UIGrid;
class UILabel;
class UIPageInventoryEquipment;
class UIRect;
class UISprite;
class UISpriteMulti;

// How many of the ticked items are of one grade.
class UIPageInventoryEquipmentPackageDissolveSelected : public Component {
    ZQD_COMPONENT(UIPageInventoryEquipmentPackageDissolveSelected, Component);

public:
    void Init(int grade);
    void Setup(int count);
    int Grade() const { return mGrade; }

    Ref<UISprite> m_BG;
    Ref<UILabel> m_SelectedCount;

private:
    int mGrade = 0;
};

// The bulk-dissolve panel of the equipment tab: ticked items counted per grade and dissolved in one request. The
// selection is kept by the items' ids, so that a rebuilt list still shows it, and what is no longer owned drops out.
class UIPageInventoryEquipmentDissolve : public Component {
    ZQD_COMPONENT(UIPageInventoryEquipmentDissolve, Component);

public:
    void Init(const Ref<UIPageInventoryEquipment>& tab);
    void SetShow(bool show, bool list_refresh);
    bool IsContain(const EquipmentPairDataInfo& entry) const;
    void OnEquipmentClicked(const Shared<EquipmentPairDataInfo>& entry);
    void SetActiveButton(bool active);
    void Refresh();
    void UpdatePackageButton();
    void OnRunPackageDissolveClicked();
    // Matches the selection to the entries of a rebuilt list and drops what is no longer there.
    void MatchSelection(const List<Shared<EquipmentPairDataInfo>>& entries);

    bool IsShow() const { return mIsShow; }
    const List<Shared<EquipmentPairDataInfo>>& Selection() const { return mSelectedEquipmentList; }

    Ref<UIRect> m_Panel;
    Ref<UIGrid> m_SelectGrid;
    Ref<UISpriteMulti> m_PackageDissolveButton;
    Ref<LocalizeText> m_PackageDissolveButtonText;

private:
    void TakePanelContent();
    void SetUpCounters();
    void OnConfirmed(int button);
    void G2C_EquipmentDissolvePackageAckHandler(const G2C_EquipmentDissolvePackageAck& packet);

    bool mIsShow = false;
    Ref<UIPageInventoryEquipment> mUIPageInventoryEquipment;
    List<Shared<EquipmentPairDataInfo>> mSelectedEquipmentList;
    List<Ref<UIPageInventoryEquipmentPackageDissolveSelected>> mSelectedGradeList;
};

}  // namespace zqd
