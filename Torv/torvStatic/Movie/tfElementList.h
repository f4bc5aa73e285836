#pragma once
#include "torvStatic/Movie/tfShape.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

// The owned elements of one state of a button or check box, in markup order, with the
// search cursor that lets FindNextElement continue where it stopped.
class tfElementList {
public:
    void Add(std::unique_ptr<tfShape> element);
    void Render(uint8_t paused, int screenWidth, int screenHeight, FrameRateController& frameRate,
                Texman& textures, SoundManager& sounds) const;
    tfShape* Find(std::string_view name) const;
    tfShape* FindNext(std::string_view name);
    void Restart() const;
    void ResetFindMarks();
    // Releases and deletes every element.
    void Release(Texman& textures, SoundManager& sounds);
    void MoveBy(float dx, float dy) const;
    // Widens the running box x1, y1, x2, y2 by the stored bounds of every element.
    void Unite(std::array<float, 4>& box) const;

    const std::vector<std::unique_ptr<tfShape>>& Elements() const { return m_elements; }

private:
    std::vector<std::unique_ptr<tfShape>> m_elements;
    size_t m_cursor = 0;
};
