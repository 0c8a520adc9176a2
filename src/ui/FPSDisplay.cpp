/*
 * Shows a smoothed frame time and its frame rate in a text label. Awake finds or adds the label,
 * and Update smooths the time, handles the toggle key and, while shown, lays the label out again
 * and refreshes its text. CreateOverlay builds a canvas of its own for it that is kept across
 * scene loads.
 */
#include "ui/FPSDisplay.h"

#include <cstdio>
#include <cstring>

#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/Runtime.h"
#include "platform/ScriptRegistry.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(FPSDisplay);

FPSDisplay& FPSDisplay::CreateOverlay(Platform::Runtime& runtime) {
    Platform::SceneObject* top = Platform::SceneObject::Create("FPSOverlay");
    runtime.KeepAcrossLoads(top);
    top->AddComponent<Platform::Canvas>().SetSortingOrder(1000);
    Platform::SceneObject* label = Platform::SceneObject::Create("FPSDisplay", top);
    // Added before the display, so Awake finds this label and needs no second one.
    label->AddComponent<Platform::Text>();
    return label->AddComponent<FPSDisplay>();
}

void FPSDisplay::Awake() {
    m_text = GetComponent<Platform::Text>();
    if (!m_text) m_text = &Owner()->AddComponent<Platform::Text>();
    m_text->SetColor({1, 1, 1, 1});
    m_text->SetAlignment(Platform::TextAlign::UpperLeft);
    m_text->SetRaycastTarget(false);
    m_text->SetEnabled(m_shown);
}

void FPSDisplay::SetShown(bool shown) {
    m_shown = shown;
    // Before Awake there is no label yet; the flag is kept and Awake applies it.
    if (m_text) m_text->SetEnabled(shown);
}

void FPSDisplay::Update(float dt) {
    // Moves a tenth of the way to each new frame time: from 0, frames of 20 ms give 2 ms, then 3.8
    // ms. It runs while hidden too, so the figure has settled by the time it is shown.
    deltaTime += (dt - deltaTime) * 0.1f;
    // Must come before the early return, or a hidden display could not be switched on again.
    if (Platform::Input::GetKeyDown(m_toggleKey)) SetShown(!m_shown);
    if (!m_shown || !m_text) return;
    Layout();
    char buffer[48];
    // The guard avoids dividing by zero before time has passed; 0.02 s reads as "20.0 ms (50
    // fps)".
    float fps = deltaTime > 0 ? 1.0f / deltaTime : 0.0f;
    std::snprintf(buffer, sizeof buffer, "%.1f ms (%.0f fps)", deltaTime * 1000.0f, fps);
    // Set only when it reads differently, so a steady frame rate costs no new string.
    if (std::strcmp(buffer, m_text->GetText().c_str()) != 0) m_text->SetText(buffer);
}

// The label covers (0, 0, w, 2h/100) from the screen's top-left corner, at font size 2h/50.
void FPSDisplay::Layout() {
    Platform::Vec2 screen = Platform::Runtime::CurrentScreenSize();
    int w = static_cast<int>(screen.x), h = static_cast<int>(screen.y);
    Platform::UiRect& rt = Rect();
    rt.SetAnchors({0, 1}, {0, 1});
    rt.SetPivot({0, 1});
    rt.SetAnchoredPosition({0, 0});
    // Integer arithmetic: a screen 1080 high gives 2160 / 100 = 21 for the height and 2160 / 50 =
    // 43 for the font size.
    rt.SetSizeDelta({static_cast<float>(w), static_cast<float>(2 * h / 100)});
    m_text->SetFontSize(2 * h / 50);
}

} // namespace Talvero
