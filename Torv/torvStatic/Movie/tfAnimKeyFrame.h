#pragma once
#include "torvStatic/Movie/tfElement.h"

#include <cstdint>
#include <memory>
#include <vector>

// ANIMKEYFRAME: a frame number and the elements shown at it. Owns its elements; the
// animation draws and hit-tests them, the key frame itself draws nothing.
class tfAnimKeyFrame final : public tfElement {
public:
    void HitTest(int, int, std::string& out, InputDevice&) override { out = kNoHit; }
    tfShape* FindElement(std::string_view name) override;
    tfShape* FindNextElement(std::string_view name) override;
    void ReleaseResources(Texman& textures, SoundManager& sounds) override { RemoveAll(textures, sounds); }
    void Restart() override;
    void ResetFindMarks() override;

    void AddElement(std::unique_ptr<tfShape> element);
    // Releases and deletes every element, in order.
    void RemoveAll(Texman& textures, SoundManager& sounds);
    void SetFrame(int frame) { m_frame = frame; }
    int Frame() const { return m_frame; }
    const std::vector<std::unique_ptr<tfShape>>& Elements() const { return m_elements; }
    // Changes whenever an element is added or all are removed, so what a reader worked
    // out from the list can be kept until then.
    uint32_t Revision() const { return m_revision; }
    // Drawing leaves the search cursor past the end, as walking the list does.
    void MoveCursorToEnd() { m_cursor = m_elements.size(); }

private:
    int m_frame = 0;
    std::vector<std::unique_ptr<tfShape>> m_elements;
    size_t m_cursor = 0;
    uint32_t m_revision = 0;
};
