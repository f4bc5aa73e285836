/*
 * Keeps emitters in a vector, finds them by linear search and hands out ids from a counter.
 * Updating and drawing follow the order in which they were added. RemoveAll goes through Remove,
 * so each texture is given back before its system is destroyed.
 */
#include "torvStatic/Particles/ParticleSystemList.h"

#include "torvStatic/Particles/ParticleSystem.h"

#include <algorithm>

// Defined here because the header only declares ParticleSystem, and unique_ptr needs the complete
// type to delete it.
ParticleSystemList::ParticleSystemList() = default;

// Systems still listed here have no texture manager to give their textures back to;
// owners call RemoveAll in their Unload.
ParticleSystemList::~ParticleSystemList() = default;

int32_t ParticleSystemList::Add(const char* name, std::unique_ptr<ParticleSystem> system)
{
    if (!system)
        return 0;
    std::string kept = name ? name : "";
    // A longer name is cut to 255 characters, and FindByName then matches only the cut form.
    if (kept.size() > kMaxNameLength)
        kept.resize(kMaxNameLength);
    // The counter rises before use, so the first id is 1 and 0 stays free to mean that nothing was
    // added.
    m_entries.push_back({std::move(system), std::move(kept), ++m_lastId});
    return m_lastId;
}

void ParticleSystemList::Remove(int32_t id, Texman& textures)
{
    const auto found =
        std::find_if(m_entries.begin(), m_entries.end(), [id](const Entry& entry) { return entry.id == id; });
    if (found == m_entries.end())
        return;
    found->system->ReleaseTexture(textures);
    m_entries.erase(found);
}

void ParticleSystemList::RemoveAll(Texman& textures)
{
    while (!m_entries.empty())
        Remove(m_entries.front().id, textures);
}

void ParticleSystemList::UpdateAll(float fps)
{
    for (Entry& entry : m_entries)
        entry.system->Update(fps);
}

void ParticleSystemList::RenderAll() const
{
    for (const Entry& entry : m_entries)
        entry.system->Render();
}

ParticleSystem* ParticleSystemList::Find(int32_t id) const
{
    for (const Entry& entry : m_entries)
        if (entry.id == id)
            return entry.system.get();
    return nullptr;
}

ParticleSystem* ParticleSystemList::FindByName(const std::string& name) const
{
    // Names may repeat; the system added first is the one returned.
    for (const Entry& entry : m_entries)
        if (entry.name == name)
            return entry.system.get();
    return nullptr;
}
