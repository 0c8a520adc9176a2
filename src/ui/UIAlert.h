#pragma once
#include <functional>
#include <string>

#include "platform/Script.h"

namespace Platform {
class Text;
}

namespace Talvero {

// A yes/no question box. Show it, then set its texts and bind the buttons it should offer; a
// press calls that button's callback once and closes the box, so a second press does nothing.
class UIAlert : public Platform::Script {
  public:
    using Callback = std::function<void()>;

    void Fields(Platform::FieldVisitor& v) override;
    void Awake() override;

    // Hides the box.
    void InitAlert();
    // Clears the box, then shows or hides it.
    UIAlert& Show(bool flag);
    UIAlert& SetTitle(std::string txt);
    UIAlert& SetDescription(std::string txt);
    // Shows the button and calls callback when it is pressed.
    UIAlert& BindYes(Callback callback);
    UIAlert& BindNo(Callback callback);
    void OnYes();
    void OnNo();

    bool IsShowing() const;

    Platform::Text* m_title = nullptr;
    Platform::Text* m_desc = nullptr;
    Platform::SceneObject* m_buttonYes = nullptr;
    Platform::SceneObject* m_buttonNo = nullptr;

  private:
    void Clear();
    void BindButtons();
    void Answer(Callback& callback);

    Callback m_callbackYes;
    Callback m_callbackNo;
};

} // namespace Talvero
