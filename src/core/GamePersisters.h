#pragma once
#include <memory>
#include <vector>

#include "core/IDataSerializer.h"
#include "core/IPersister.h"
#include "core/ISystem.h"
#include "platform/Script.h"

namespace Talvero {

// The global system that owns every persister (the persister scripts on its object and below it,
// inactive ones included, in hierarchy order). It loads every file while the engine initialises
// its systems, hands persisters out by type and saves them all on request.
class GamePersisters : public Platform::Script, public ISystem {
  public:
    GamePersisters();
    ~GamePersisters() override;

    void InitSystem() override;
    void StartSystem(TalEngine&) override {}
    void UpdateSystem(float) override {}
    void OnChangeScene(int) override {}

    // The first persister that is a T, or null.
    template <class T> T* GetPersister() const {
        for (IPersister<>* p : m_persisters)
            if (auto* t = dynamic_cast<T*>(p)) return t;
        return nullptr;
    }
    void SaveAll();
    void ResetPersisters();

    const std::vector<IPersister<>*>& Persisters() const { return m_persisters; }
    IDataSerializer& Serializer() { return *m_serializer; }

  private:
    std::vector<IPersister<>*> m_persisters;
    std::unique_ptr<IDataSerializer> m_serializer;
};

} // namespace Talvero
