/*
 * Rebuilds one status line from two toggles, a slider and a text field whenever it is told of a
 * change, and copies the slider to a progress bar. A separate pair of handlers shows and hides a
 * panel with an effect.
 */
#include "base/format.h"
#include "engine/particles/particle_layer.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_input.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/controls/ui_toggle.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"

namespace zqd::driver {

// The sample sheet of the theme. It words the state of its controls, for a journey to read.
class ThemeSheet : public Component {
    ZQD_COMPONENT(ThemeSheet, Component);

    // Words the starting values, before any control has changed.
    void OnStart() override { OnChanged(); }

    void OnChanged() {
        m_Bar->SetValue(m_Volume->GetValue());
        // With the attack tab and the remember toggle on, the slider at 0.5 and no name, this
        // reads "Attackers · 50% · kept unnamed".
        m_Status->SetText(Format("{0} · {1:0}% · {2}{3}", m_AttackTab->IsOn() ? "Attackers" : "Dragon",
                                 m_Volume->GetValue() * 100, m_Remember->IsOn() ? "kept " : "",
                                 m_Name->Text().empty() ? "unnamed" : m_Name->Text()));
    }

    void OnClickOpen() {
        m_Shade->Object().SetActive(true);
        // Needs an effect with at least one layer; only the first takes the panel's queue.
        m_Effect->Layers().First()->SetRenderQueue(m_Shade->LastRenderQueue());
        m_Effect->Play();
    }

    void OnClickClose() { m_Shade->Object().SetActive(false); }

    Ref<UILabel> m_Status;
    Ref<UIToggle> m_AttackTab;
    Ref<UIToggle> m_Remember;
    Ref<UISlider> m_Volume;
    Ref<UIProgressBar> m_Bar;
    Ref<UIInput> m_Name;
    Ref<UIPanel> m_Shade;
    Ref<ParticleSystem> m_Effect;
};

ZQD_DESCRIBE(ThemeSheet) {
    ZQD_FIELDS(m_Status, m_AttackTab, m_Remember, m_Volume, m_Bar, m_Name, m_Shade, m_Effect);
    ZQD_HANDLERS(OnChanged, OnClickOpen, OnClickClose);
}

}  // namespace zqd::driver
