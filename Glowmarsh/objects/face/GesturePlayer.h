#pragma once
#include <cstdint>
#include <vector>

#include "Glowmarsh/objects/face/GestureTable.h"

class KeyFrameModel;
class LipSync;
class ModelManager;
class Texman;

// A character's gestures: its gesture table, the gesture models it loads, and the
// playing of one entry on its model with its mouth track. The hero and every creature
// hold one, built for their class (GestureOwner), which picks the table's differences,
// the model files, which entries are bound and which play a mouth track.
//
// The current model is the model the character draws now: the model of the gesture
// played last, or whatever the owner sets (the Green creature's base model). A play
// replaces the running gesture at once.
class GesturePlayer final {
public:
    explicit GesturePlayer(GestureOwner owner);

    // Fills every entry afresh, none with a model; the first step of the owner's Load.
    void InitGestureTable();
    // Whether the class loads a model for the entry (ids outside the table ignored).
    void SetHasModel(int32_t id, bool hasModel);
    // Loads each model file of the class that serves a flagged entry and gives its id
    // to every entry it serves.
    void LoadModels(ModelManager& models, Texman& textures);
    // Binds the entries' models by the class's rule and puts each in its rest pose.
    void BindModels(ModelManager& models, float fps);
    // Plays gesture `id` (1-48; the Green's 1-50) on its model and starts its mouth
    // track on `lips` as the class does (none for null). An id outside the table or an
    // entry without its model changes nothing; false then.
    bool Play(int32_t id, LipSync* lips);
    // Releases the loaded gesture models; every entry and the current model are then
    // without a model.
    void Unload(ModelManager& models, Texman& textures);

    // True when the current gesture's model has reached the entry's last frame: the
    // end of a gesture for the classes whose gestures end (the Green and the hero).
    bool ReachedLastFrame() const;

    GestureOwner Owner() const { return m_owner; }
    bool IsActive() const { return m_active; }
    void SetActive(bool active) { m_active = active; }
    int32_t CurrentGesture() const { return m_current + 1; }
    const GestureRecord& CurrentEntry() const { return m_table[static_cast<size_t>(m_current)]; }
    // The entry of an id, or null outside the table.
    const GestureRecord* Entry(int32_t id) const;
    int32_t Size() const { return static_cast<int32_t>(m_table.size()); }
    KeyFrameModel* CurrentModel() const { return m_currentModel; }
    void SetCurrentModel(KeyFrameModel* model) { m_currentModel = model; }
    // The current gesture's model, whatever the current model is: the model the
    // creature's mouth may be written into besides its base model.
    KeyFrameModel* CurrentGestureModel() const { return CurrentEntry().model; }
    KeyFrameModel* CurrentGlassesModel() const { return CurrentEntry().glassesModel; }

private:
    GestureRecord* MutableEntry(int32_t id);
    bool BindsEntry(const GestureRecord& entry) const;
    void StartMouthTrack(const GestureRecord& entry, LipSync& lips) const;

    GestureOwner m_owner;
    std::vector<GestureRecord> m_table;
    std::vector<int32_t> m_loadedIds;  // the models LoadModels added, to release them
    int32_t m_current = 0;             // index of the entry played last
    bool m_active = false;
    KeyFrameModel* m_currentModel = nullptr;  // owned by the ModelManager
};
