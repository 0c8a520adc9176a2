#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "core/IDataSerializer.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Script.h"

namespace Talvero {

class GamePersisters;

// IPersister<> is a persister of any record; IPersister<T> marks one that keeps a T.
template <class T = void> class IPersister;

template <> class IPersister<void> {
  public:
    virtual ~IPersister() = default;
    // Writes the record to its file.
    virtual void Save(IDataSerializer& serializer) = 0;
    virtual void Reset(IDataSerializer& serializer) = 0;
    // Loads the record, or creates the default one and writes it at once.
    virtual void Init(IDataSerializer& serializer) = 0;
    // Called once every persister has been initialised.
    virtual void StartPersister(GamePersisters& persisters) = 0;
};

template <class T> class IPersister : public IPersister<void> {};

// The full path of a persister file: the data folder joined with the file name.
inline std::string PersisterPath(std::string_view fileName) {
    return Platform::Files::Combine(Platform::DataFolder::Path(), fileName);
}

// The common persister: a script below GamePersisters that owns one record of TData, loads it in
// Init or, when there is no file yet, creates the default record and writes it at once.
// A concrete persister gives its file path (its static GetPath()) and, when needed, its defaults.
template <class TData> class CPersister : public Platform::Script, public IPersister<TData> {
  public:
    // Written when a persister finds no file and writes its defaults.
    static constexpr std::string_view kCreatedText = "ptd data doesnt exist, create new";

    void Save(IDataSerializer& serializer) override {
        if (m_data) serializer.Save(*m_data, FilePath());
    }
    void Reset(IDataSerializer&) override {}
    void Init(IDataSerializer& serializer) override {
        m_data = serializer.template Load<TData>(FilePath());
        if (!m_data) {
            Platform::Log::Info(kCreatedText);
            m_data = CreateDefault();
            serializer.Save(*m_data, FilePath());
        }
    }
    void StartPersister(GamePersisters&) override {}

    // The record; null before Init.
    TData* Data() const { return m_data.get(); }

  protected:
    virtual std::string FilePath() const = 0;
    virtual std::unique_ptr<TData> CreateDefault() const { return std::make_unique<TData>(); }

    std::unique_ptr<TData> m_data;
};

} // namespace Talvero
