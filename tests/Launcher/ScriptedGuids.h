#pragma once
#include "Launcher/GuidSource.h"

#include <deque>

// Hands out the GUIDs it was given, in order, then fails.
class ScriptedGuids final : public GuidSource {
public:
    ScriptedGuids() = default;
    explicit ScriptedGuids(std::initializer_list<Guid> guids) : m_guids(guids) {}
    void Add(const Guid& guid) { m_guids.push_back(guid); }
    // A GUID whose last eight bytes are all `value`.
    static Guid Filled(uint8_t value)
    {
        Guid guid{};
        for (size_t i = 8; i < guid.size(); ++i)
            guid[i] = value;
        return guid;
    }
    bool NextGuid(Guid& out) override
    {
        if (m_guids.empty())
            return false;
        out = m_guids.front();
        m_guids.pop_front();
        ++m_drawn;
        return true;
    }
    int Drawn() const { return m_drawn; }

private:
    std::deque<Guid> m_guids;
    int m_drawn = 0;
};
