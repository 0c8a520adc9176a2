#include "ui/UIAlert.h"

#include "platform/EventTrigger.h"
#include "platform/FieldVisitor.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/ScriptRegistry.h"
#include "util/UiEventTriggerExt.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(UIAlert);

namespace {
void BindClick(Platform::SceneObject* button, UIAlert* alert, int id, void (UIAlert::*answer)()) {
    UiEventTriggerExt::AddClickListener(*button, alert, id, [alert, answer] { (alert->*answer)(); });
}
} // namespace

void UIAlert::Fields(Platform::FieldVisitor& v) {
    v.Field("m_title", m_title);
    v.Field("m_desc", m_desc);
    v.Field("m_buttonYes", m_buttonYes);
    v.Field("m_buttonNo", m_buttonNo);
}

void UIAlert::Awake() {
    BindButtons();
}

// Once per button however often it runs; again at showing, for buttons set after the box woke.
void UIAlert::BindButtons() {
    if (m_buttonYes) BindClick(m_buttonYes, this, 1, &UIAlert::OnYes);
    if (m_buttonNo) BindClick(m_buttonNo, this, 2, &UIAlert::OnNo);
}

void UIAlert::InitAlert() {
    Show(false);
}

void UIAlert::Clear() {
    if (m_title) m_title->SetText({});
    if (m_desc) m_desc->SetText({});
    m_callbackYes = nullptr;
    m_callbackNo = nullptr;
    if (m_buttonYes) m_buttonYes->SetActive(false);
    if (m_buttonNo) m_buttonNo->SetActive(false);
}

UIAlert& UIAlert::Show(bool flag) {
    Clear();
    if (flag) BindButtons();
    Owner()->SetActive(flag);
    return *this;
}

bool UIAlert::IsShowing() const {
    return Owner()->ActiveInHierarchy();
}

UIAlert& UIAlert::SetTitle(std::string txt) {
    if (m_title) m_title->SetText(std::move(txt));
    return *this;
}

UIAlert& UIAlert::SetDescription(std::string txt) {
    if (m_desc) m_desc->SetText(std::move(txt));
    return *this;
}

UIAlert& UIAlert::BindYes(Callback callback) {
    if (m_buttonYes)
        m_buttonYes->SetActive(true);
    else
        Platform::Log::Error("ui alert " + Owner()->Path() + ": no yes button set");
    m_callbackYes = std::move(callback);
    return *this;
}

UIAlert& UIAlert::BindNo(Callback callback) {
    if (m_buttonNo)
        m_buttonNo->SetActive(true);
    else
        Platform::Log::Error("ui alert " + Owner()->Path() + ": no no button set");
    m_callbackNo = std::move(callback);
    return *this;
}

void UIAlert::OnYes() {
    Answer(m_callbackYes);
}

void UIAlert::OnNo() {
    Answer(m_callbackNo);
}

// The box closes before the callback runs, so the callback may ask the next question with it, and
// a press that arrives after the first finds nothing to call.
void UIAlert::Answer(Callback& callback) {
    Callback answer = std::move(callback);
    Show(false);
    if (answer) answer();
}

} // namespace Talvero
