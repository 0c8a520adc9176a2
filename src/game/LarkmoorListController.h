#pragma once
#include <string>

#include "core/ISceneController.h"
#include "platform/Script.h"

namespace Larkmoor {

class LarkmoorAisle;
class LarkmoorList;
class LarkmoorPersister;
class LarkmoorSystem;

// The scene controller of every scene with a shopping list: loads the aisle, makes its random
// list when there is none yet, and builds the list view from the whole list as generated.
class LarkmoorListController : public Platform::Script, public Talvero::ISceneController {
  public:
    void Fields(Platform::FieldVisitor& v) override;

    void InitSceneController(Talvero::ISceneStarter& starter) override;
    void StartSceneController(Talvero::ISceneStarter&) override {}
    void UpdateSceneController(float) override {}

    LarkmoorList* m_listView = nullptr;
    std::string m_aisleId;
    // Keep a list made on an earlier visit instead of making a new one.
    bool m_keepPrevListData = false;
    bool m_isTappable = false;

    LarkmoorAisle* Aisle() const { return m_aisle; }

  private:
    LarkmoorSystem* m_system = nullptr;
    LarkmoorAisle* m_aisle = nullptr;
    LarkmoorPersister* m_persister = nullptr;
};

} // namespace Larkmoor
