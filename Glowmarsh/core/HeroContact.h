#pragma once

// What the collision pass needs of the hero beyond the common object fields: the
// hero's own movement position and its gravity and standing flags. The hero object
// hands itself out through GameObject::AsHeroContact.
class HeroContact {
public:
    virtual void SetGravity(bool enabled) = 0;
    virtual void SetOnSurface(bool onSurface) = 0;
    // The position the hero's movement integrates from, kept apart from the drawn one.
    virtual void SetMovementX(float x) = 0;
    virtual void SetMovementY(float y) = 0;
    virtual void SetMovementZ(float z) = 0;

protected:
    ~HeroContact() = default;
};
