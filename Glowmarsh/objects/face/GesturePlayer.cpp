/*
 * Turns a gesture id into a running clip on a bound key-frame model, with the matching mouth track
 * started on the owner's LipSync. The steps depend on each other: entries are flagged through
 * SetHasModel, LoadModels loads the files those flags call for and hands out model ids, and
 * BindModels turns the ids into pointers. Until an entry is bound, Play refuses it. Several
 * entries can share one model, so the clip has to be set again at every play.
 */
#include "Glowmarsh/objects/face/GesturePlayer.h"

#include "Glowmarsh/objects/face/LipSync.h"
#include "torvStatic/Models/KeyFrameModel.h"
#include "torvStatic/Models/ModelManager.h"

namespace {

constexpr float kRestSpeed = 30.0f;
constexpr float kGestureSpeed = 15.0f;

// An id of 0 means no model was loaded. FindModel must come before GetFoundModel, which reads the
// result of that search.
KeyFrameModel* FoundKeyFrameModel(ModelManager& models, int32_t id)
{
    if (id == 0 || !models.FindModel(id) || !models.GetFoundModel())
        return nullptr;
    return models.GetFoundModel()->AsKeyFrameModel();
}

// Start and end are both frame 1, so the clip is a single still frame. Animate is called at once
// to apply it rather than waiting for the first play.
void PutInRestPose(KeyFrameModel& model, float fps)
{
    model.SetAnimSpeed(kRestSpeed);
    model.SetStartFrame(1);
    model.SetEndFrame(1);
    model.SetAnimMode(GestureRecord::kOnce);
    model.Animate(fps);
}

// All four settings are written each time because a shared model still holds the clip of the entry
// played before. A backward entry passes its higher frame as the start, such as 6 to 1.
void SetClip(KeyFrameModel& model, const GestureRecord& entry, float speed)
{
    model.SetAnimSpeed(speed);
    model.SetStartFrame(entry.firstFrame);
    model.SetEndFrame(entry.lastFrame);
    model.SetAnimMode(entry.mode);
}

}  // namespace

GesturePlayer::GesturePlayer(GestureOwner owner) : m_owner(owner)
{
    InitGestureTable();
}

void GesturePlayer::InitGestureTable()
{
    // This drops the flags, model ids and pointers of the old table, so it must run before
    // SetHasModel and LoadModels. Index 0 keeps CurrentEntry inside the table before anything has
    // played.
    m_table = GestureTable::Build(m_owner);
    m_current = 0;
}

GestureRecord* GesturePlayer::MutableEntry(int32_t id)
{
    // Ids count from 1 and the vector from 0: id 26 is element 25, and id 0 would wrap to a huge
    // index.
    if (id < 1 || id > Size())
        return nullptr;
    return &m_table[static_cast<size_t>(id - 1)];
}

const GestureRecord* GesturePlayer::Entry(int32_t id) const
{
    if (id < 1 || id > Size())
        return nullptr;
    return &m_table[static_cast<size_t>(id - 1)];
}

void GesturePlayer::SetHasModel(int32_t id, bool hasModel)
{
    if (GestureRecord* entry = MutableEntry(id))
        entry->hasModel = hasModel;
}

void GesturePlayer::LoadModels(ModelManager& models, Texman& textures)
{
    for (const GestureModelFile& file : GestureTable::ModelFiles(m_owner)) {
        bool wanted = false;
        // One flagged entry is enough to load the whole file.
        for (const GestureRecord& entry : m_table)
            wanted = wanted || (entry.hasModel && GestureTable::Serves(file, entry.id));
        if (!wanted)
            continue;
        const int32_t id = models.AddModel(textures);
        if (id == 0)
            continue;
        models.LoadModel(textures, file.path, file.name, ModelManager::kKeyFrameModel);
        m_loadedIds.push_back(id);
        // Unflagged entries get the id too: flagging only 40 for the Green creature also fills 41,
        // 42 and 43. Glasses go into their own field, so one entry can hold both models.
        for (GestureRecord& entry : m_table)
            if (GestureTable::Serves(file, entry.id))
                (file.glasses ? entry.glassesModelId : entry.modelId) = id;
    }
}

// Having a model id isn't enough for most owners. With only 26 flagged, the hero's 29 and 30 hold
// an id but stay unbound, while the Green creature binds whatever received one.
bool GesturePlayer::BindsEntry(const GestureRecord& entry) const
{
    switch (m_owner) {
    case GestureOwner::General:
        return entry.id == GestureTable::kWave && entry.hasModel;
    case GestureOwner::Lackey:
    case GestureOwner::Yaaman:
    case GestureOwner::Hero:
        return entry.hasModel;
    case GestureOwner::Green:
        return entry.modelId != 0;
    }
    return false;
}

void GesturePlayer::BindModels(ModelManager& models, float fps)
{
    for (GestureRecord& entry : m_table) {
        if (!BindsEntry(entry))
            continue;
        entry.model = FoundKeyFrameModel(models, entry.modelId);
        if (entry.model)
            PutInRestPose(*entry.model, fps);
        if (m_owner == GestureOwner::Yaaman) {
            entry.glassesModel = FoundKeyFrameModel(models, entry.glassesModelId);
            if (entry.glassesModel)
                PutInRestPose(*entry.glassesModel, fps);
        }
    }
}

// Both model checks come before any change, so a refused play leaves the running gesture
// untouched. The Yaaman needs body and glasses, which then get the same clip and speed.
bool GesturePlayer::Play(int32_t id, LipSync* lips)
{
    const GestureRecord* entry = Entry(id);
    if (!entry || !entry->model)
        return false;
    const bool yaaman = m_owner == GestureOwner::Yaaman;
    if (yaaman && !entry->glassesModel)
        return false;
    m_currentModel = entry->model;
    // The Green creature's two breathing entries have slower speeds of their own, so its speed is
    // read from the table.
    const float speed = m_owner == GestureOwner::Green ? entry->framesPerSecond : kGestureSpeed;
    SetClip(*entry->model, *entry, speed);
    if (yaaman)
        SetClip(*entry->glassesModel, *entry, speed);
    m_current = id - 1;
    m_active = true;
    if (lips)
        StartMouthTrack(*entry, *lips);
    return true;
}

void GesturePlayer::StartMouthTrack(const GestureRecord& entry, LipSync& lips) const
{
    bool speaks = false;
    switch (m_owner) {
    case GestureOwner::General:
        speaks = entry.id != GestureTable::kWave && entry.id != GestureTable::kGiveUp;
        break;
    case GestureOwner::Yaaman:
    case GestureOwner::Hero:
        speaks = entry.id != GestureTable::kGiveUp;
        break;
    case GestureOwner::Lackey:
        speaks = false;
        break;
    case GestureOwner::Green:
        if (entry.id == GestureTable::kBreath || entry.id == GestureTable::kBreatheBlink) {
            // The breathing clips breathe with the creature's breathing track.
            const std::string path = LipSync::BreathingTrackPath(lips.LoopKind());
            // A loop kind outside 1-4 gives an empty path; the track loaded earlier is then kept
            // and played once.
            if (!path.empty())
                lips.LoadPhnTrack(path);
            lips.StartPhnPlayback();
            return;
        }
        speaks = true;
        break;
    }
    // A silent gesture leaves the LipSync alone, so a track already playing carries on.
    if (!speaks)
        return;
    lips.LoadPhnTrack(LipSync::GestureTrackPath(entry.trackStem));
    lips.StartPhnPlayback();
}

bool GesturePlayer::ReachedLastFrame() const
{
    const GestureRecord& entry = CurrentEntry();
    if (!entry.model)
        return false;
    const int32_t frame = entry.model->GetCurrentFrame();
    // The sign is tested before the cast, since -1 as unsigned would be 4294967295 and count as
    // past the end.
    return frame >= 0 && static_cast<uint32_t>(frame) >= entry.lastFrame;
}

void GesturePlayer::Unload(ModelManager& models, Texman& textures)
{
    for (const int32_t id : m_loadedIds)
        models.ReleaseModel(id, textures);
    m_loadedIds.clear();
    // The pointers refer to models the manager owns, so none may outlive the release above. Play
    // returns false for every entry until the models are loaded and bound again.
    for (GestureRecord& entry : m_table) {
        entry.model = nullptr;
        entry.glassesModel = nullptr;
    }
    m_currentModel = nullptr;
}
