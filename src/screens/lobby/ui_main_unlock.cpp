/*
 * Init walks the list set up in the scene, finds the object each used entry belongs to and asks
 * the account whether its content is locked or waiting to open. Open content only gets its caption
 * colour, while closed content gets a copy of the template as a child. UnInit destroys the copies
 * of entries that name a content type.
 */
#include "screens/lobby/ui_main_unlock.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "player/player_data.h"
#include "screens/lobby/ui_main_contents_icon_item.h"
#include "screens/lobby/ui_main_unlock_template.h"
#include "system/localize_text.h"

namespace zqd {

ZQD_DESCRIBE(UIMainUnlock::UnlockInfo) {
    ZQD_FIELDS(unlockName, contentsType, addPosition, is_not_used);
    ZQD_OPTIONAL_FIELDS(target, targetName, description);
}

ZQD_DESCRIBE(UIMainUnlock) {
    ZQD_FIELDS(m_UnlockTemplate);
    ZQD_OPTIONAL_FIELDS(m_UnlockList);
}

void UIMainUnlock::Init(const List<Ref<UIMainContentsIconItem>>& icons) {
    // Copies start with this alpha too, so the label chosen below is set back to 1.
    m_UnlockTemplate->SetAlpha(0);
    // The label may stand inside the template's frame.
    const Ref<UIMainUnlockTemplate> source = m_UnlockTemplate->GetComponentInParent<UIMainUnlockTemplate>();
    const PlayerData& account = PlayerData::Instance();
    for (UnlockInfo& entry : m_UnlockList) {
        if (entry.is_not_used) continue;
        std::string name = entry.unlockName;
        if (entry.contentsType != eMainContentsType::None) {
            const Ref<UIMainContentsIconItem> icon = icons.Find([&](const Ref<UIMainContentsIconItem>& item) {
                return item && item->ContentsType() == entry.contentsType;
            });
            // Without a matching icon the entry keeps the target it had, and is skipped if that is
            // null.
            if (icon) {
                entry.target = &icon->Object();
                entry.targetName = icon->Caption();
            }
            name = EnumName(entry.contentsType);
        }
        if (!entry.target) continue;
        if (entry.contentsType == eMainContentsType::Raid && !account.RaidPortalUnlockContent().empty())
            entry.unlockName = account.RaidPortalUnlockContent();

        // The wait is asked by enum name for typed entries, the lock by unlockName.
        const bool open_wait = account.IsContentOpenWait(name, false);
        int level = 1;
        // The level handed back here is the one the label shows.
        const bool locked = account.IsLockedContent(entry.unlockName, level);
        if (!open_wait && !locked) {
            if (entry.targetName) entry.targetName->Label()->ApplyColorPreset("WhiteGra");
            continue;
        }
        const Ref<SceneObject> copy = (source ? source->Object() : m_UnlockTemplate->Object()).Clone(entry.target);
        // The cloned object must itself carry UIMainUnlockTemplate, even when no parent frame was
        // found.
        entry.m_UnlockTemplate = copy->GetComponent<UIMainUnlockTemplate>();
        // Setup blanks the text, so it has to precede the SetText calls below.
        entry.m_UnlockTemplate->Setup(name, 0);
        const Ref<LocalizeText> label = entry.description ? entry.description : entry.m_UnlockTemplate->m_Text;
        label->SetAlpha(1);
        // Content that is both locked and waiting shows the waiting text.
        if (open_wait) {
            label->SetText("Main_UnlockContentsOpenWait");
        } else {
            label->SetText("Main_UnlockContents", {level});
        }
        entry.m_UnlockTemplate->SetActive(true);
        copy->SetLocalPosition(entry.addPosition);
        if (entry.targetName) entry.targetName->Label()->ApplyColorPreset("BeigeStrong");
    }
}

void UIMainUnlock::UnInit() {
    for (UnlockInfo& entry : m_UnlockList) {
        if (entry.contentsType == eMainContentsType::None) continue;
        if (entry.m_UnlockTemplate) entry.m_UnlockTemplate->Object().Destroy();
        // Cleared so that a second UnInit does not destroy the copy again.
        entry.m_UnlockTemplate = nullptr;
    }
}

}  // namespace zqd
