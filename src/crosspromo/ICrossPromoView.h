#pragma once

namespace Talvero {

class CrossPromoPersister;

// A view of the stored feed that the cross-promotion manager drives.
class ICrossPromoView {
  public:
    virtual ~ICrossPromoView() = default;
    virtual bool IsVisible() const = 0;
    virtual void InitView(CrossPromoPersister& persister, bool hideAdText) = 0;
    // After delay seconds; 0 shows at once.
    virtual void Show(float delay) = 0;
    virtual void Hide() = 0;
    virtual void UpdateView(float dt) = 0;
    virtual void OnIconPress() = 0;
};

} // namespace Talvero
