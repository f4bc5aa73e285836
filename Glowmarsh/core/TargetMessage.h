#pragma once
#include <cstdint>
#include <string>
#include <string_view>

class GameObject;

// A message a switch, puzzle or trigger sends to another object by name, filled from
// its level record. Firing posts it on the sender itself; the sender's handler does
// not know the id and forwards it, and the router delivers it to the named object.
class TargetMessage final {
public:
    static constexpr size_t kTargetCapacity = 31;     // char[32] in the level record
    static constexpr size_t kParameterCapacity = 53;  // char[54]

    // A level record's fixed-width text up to its first NUL, or all of it without one.
    static std::string_view UpToNul(std::string_view text);

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    const std::string& Target() const { return m_target; }
    void SetTarget(std::string_view target);        // cut to 31 characters
    int32_t Id() const { return m_id; }
    void SetId(int32_t id) { m_id = id; }
    const std::string& Parameter() const { return m_parameter; }
    void SetParameter(std::string_view parameter);  // cut to 53 characters
    // Adds to the parameter already held, never beyond its 53 characters.
    void AppendParameter(std::string_view more);

    // "target" alone, or "target parameter".
    std::string ComposeText() const;
    // Posts the id with the composed text on the sender, due at dueMs (0: at once).
    // Nothing is sent while the record is disabled or names no target: no object could
    // ever take it, and it would only wait in the manager's queue. A composition longer
    // than a message text holds is cut to 55 characters, with a log line. True when
    // posted.
    bool Fire(GameObject& sender, float dueMs) const;

private:
    bool m_enabled = false;
    std::string m_target;
    int32_t m_id = 0;
    std::string m_parameter;
};
