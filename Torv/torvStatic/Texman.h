#pragma once

// Texture manager. Placeholder: holds the default mode; loading comes with the
// texture issue.
class Texman {
public:
    void SetDefaultMode(int mode) { m_defaultMode = mode; }
    int GetDefaultMode() const { return m_defaultMode; }
    void ReleaseAll() {}

private:
    int m_defaultMode = 0;
};
