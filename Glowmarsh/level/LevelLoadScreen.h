#pragma once
#include <string_view>

struct EngineServices;

// The two screens the Level shows while a level file builds its objects: the
// objectives screen, whose texts the Level writes from the header, and the loading
// bar, which advances and is redrawn once per record.
class LevelLoadScreen {
public:
    virtual ~LevelLoadScreen() = default;

    // Once per session, before any loading: loads and shows the movies, finds the elements.
    virtual void SetUp(const EngineServices& services) = 0;
    // Gives the text to every copy of the named objectives element; nothing when the
    // movie lacks it.
    virtual void SetText(std::string_view element, std::string_view text) = 0;
    virtual bool HasProgress() const = 0;
    virtual void SetProgressRange(float minimum, float maximum, float step) = 0;
    // One step of the bar (when it exists), then the whole screen drawn and presented.
    virtual void StepAndRedraw(const EngineServices& services) = 0;
};
