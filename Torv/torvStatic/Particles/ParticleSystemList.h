#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ParticleSystem;
class Texman;

// The emitters one object owns, by name and id. The list owns its systems and gives
// their textures back when it lets them go. Ids count up from 1 and a released id is
// never handed out again.
class ParticleSystemList {
public:
    static constexpr size_t kMaxNameLength = 255;

    ParticleSystemList();
    ~ParticleSystemList();
    ParticleSystemList(const ParticleSystemList&) = delete;
    ParticleSystemList& operator=(const ParticleSystemList&) = delete;

    int32_t Add(const char* name, std::unique_ptr<ParticleSystem> system);  // its id; 0 for no system
    void Remove(int32_t id, Texman& textures);
    void RemoveAll(Texman& textures);
    void UpdateAll(float fps);
    void RenderAll() const;

    ParticleSystem* Find(int32_t id) const;
    ParticleSystem* FindByName(const std::string& name) const;  // exact name
    int32_t GetCount() const { return static_cast<int32_t>(m_entries.size()); }

private:
    struct Entry {
        std::unique_ptr<ParticleSystem> system;
        std::string name;
        int32_t id;
    };
    std::vector<Entry> m_entries;  // in the order they were added
    int32_t m_lastId = 0;
};
