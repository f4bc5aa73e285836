#pragma once

class Texman;

// Static and key-framed models by name. Placeholder until the model issue.
class ModelManager {
public:
    void ReleaseAll(Texman&) {}
};
