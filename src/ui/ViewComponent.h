#pragma once
#include "platform/Script.h"
#include "ui/IViewManager.h"

namespace Talvero {

// Base of the scripts a screen manager lists and sets up.
class ViewComponent : public Platform::Script, public IViewComponent {};

} // namespace Talvero
