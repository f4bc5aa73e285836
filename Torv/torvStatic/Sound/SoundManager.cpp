/*
 * Owns the sounds in a list of entries and routes calls to them through one iterator, m_current,
 * which equals m_entries.end() when no sound is selected. Creating a sound makes it current, so it
 * can be loaded, set up and played by the calls without an id; later calls look it up by id or
 * name and move m_current as they do. The sounds borrow m_mixer, which is declared before the list
 * and so is destroyed after it.
 */
#include "torvStatic/Sound/SoundManager.h"

#include "torvStatic/Sound/Sample2D.h"
#include "torvStatic/Sound/Sample3D.h"
#include "torvStatic/Sound/SoundCD.h"
#include "torvStatic/Sound/SoundMusic.h"
#include "torvStatic/Sound/SoundStream.h"

#include <algorithm>
#include <cmath>

namespace {

// Cuts a text to 255 characters. Lookups compare the uncut text, so a longer name does not match
// its own stored form.
std::string Field(std::string_view text) { return std::string(text.substr(0, SoundObject::kNameBytes - 1)); }

}  // namespace

SoundManager::~SoundManager()
{
    // The sounds go first, so that their FreeData() runs while the mixer is still open.
    ReleaseAll();
    Close();
}

bool SoundManager::Init(int32_t mixRate, uint8_t channels)
{
    m_mixRate = mixRate;
    m_channels = channels;
    return m_mixer.Open(mixRate, channels);
}

void SoundManager::Close()
{
    m_mixer.StopAll();
    m_mixer.Close();
}

std::unique_ptr<SoundObject> SoundManager::MakeSound(int32_t type)
{
    switch (type) {
    case kSample2D: return std::make_unique<Sample2D>(m_mixer);
    case kSample3D: return std::make_unique<Sample3D>(m_mixer);
    case kStream: return std::make_unique<SoundStream>(m_mixer);
    case kMusic: return std::make_unique<SoundMusic>(m_mixer);
    case kCD: return std::make_unique<SoundCD>(m_mixer);
    default: return nullptr;
    }
}

int32_t SoundManager::CreateNamedSound(std::string_view name, int32_t type)
{
    std::unique_ptr<SoundObject> sound = MakeSound(type);
    // The limit is tested before the increment, since a signed counter must not overflow. On
    // either failure the previous current sound stays selected.
    if (sound == nullptr || m_idCounter == INT32_MAX)
        return 0;
    Entry entry;
    entry.sound = std::move(sound);
    entry.name = Field(name);
    entry.id = ++m_idCounter;
    entry.type = type;
    // List iterators survive insertions and the erasure of other entries, which is why m_current
    // can be kept between calls.
    m_current = m_entries.insert(m_entries.end(), std::move(entry));
    return m_current->id;
}

SoundObject* SoundManager::Current() { return m_current == m_entries.end() ? nullptr : m_current->sound.get(); }

const SoundObject* SoundManager::CurrentSound() const
{
    return m_current == m_entries.end() ? nullptr : m_current->sound.get();
}

const std::string* SoundManager::CurrentPath() const
{
    return m_current == m_entries.end() ? nullptr : &m_current->path;
}

bool SoundManager::LoadCurrentNamed(std::string_view path, const std::string& name)
{
    SoundObject* sound = Current();
    if (sound == nullptr || !sound->Load(path, name))
        return false;
    // Recorded only after a successful load, so a failed one leaves the path of the last good
    // load.
    m_current->path = Field(path);
    return true;
}

bool SoundManager::LoadCurrent(std::string_view path)
{
    // The end test must come first, as m_current->name may not be read at the end of the list.
    return m_current != m_entries.end() && LoadCurrentNamed(path, m_current->name);
}

bool SoundManager::LoadCurrentAs(std::string_view path, std::string_view name)
{
    if (m_current == m_entries.end())
        return false;
    // The entry is renamed before the load and keeps the new name even if the load fails.
    m_current->name = Field(name);
    return LoadCurrentNamed(path, m_current->name);
}

void SoundManager::SetCurrentPlayMode(uint8_t mode)
{
    if (SoundObject* sound = Current())
        sound->SetPlayMode(mode);
}

void SoundManager::SetCurrentVolume(float percent)
{
    if (SoundObject* sound = Current())
        sound->SetVolume(percent);
}

void SoundManager::PlayCurrent()
{
    if (SoundObject* sound = Current())
        sound->Play();
}

// An unknown id leaves the current sound as it was, unlike the calls that go through
// SelectForCall().
bool SoundManager::SelectSound(int32_t id)
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), [id](const Entry& e) { return e.id == id; });
    if (found == m_entries.end())
        return false;
    m_current = found;
    return true;
}

bool SoundManager::SelectSoundByName(std::string_view name)
{
    const auto found =
        std::find_if(m_entries.begin(), m_entries.end(), [name](const Entry& e) { return e.name == name; });
    if (found == m_entries.end())
        return false;
    m_current = found;
    return true;
}

// The operations by id leave no current sound behind when the id is unknown.
SoundObject* SoundManager::SelectForCall(int32_t id)
{
    m_current = m_entries.end();
    return SelectSound(id) ? Current() : nullptr;
}

void SoundManager::PlaySound(int32_t id)
{
    if (SoundObject* sound = SelectForCall(id))
        sound->Play();
}

void SoundManager::PauseSound(int32_t id)
{
    if (SoundObject* sound = SelectForCall(id))
        sound->Pause();
}

void SoundManager::ResumeSound(int32_t id)
{
    if (SoundObject* sound = SelectForCall(id))
        sound->Resume();
}

void SoundManager::StopSound(int32_t id)
{
    if (SoundObject* sound = SelectForCall(id))
        sound->Stop();
}

// Even this query moves the current sound, so a following PlayCurrent() or LoadCurrent() acts on
// the sound asked about, or on none if the id is unknown.
bool SoundManager::IsSoundPlaying(int32_t id)
{
    SoundObject* sound = SelectForCall(id);
    return sound != nullptr && sound->IsPlaying();
}

void SoundManager::SetSoundVolume(int32_t id, float percent)
{
    if (SoundObject* sound = SelectForCall(id))
        sound->SetVolume(percent);
}

void SoundManager::SetSoundVolumeByName(std::string_view name, float percent)
{
    // Cleared first, so that an unknown name leaves no current sound, as with the calls by id.
    m_current = m_entries.end();
    if (SelectSoundByName(name))
        Current()->SetVolume(percent);
}

void SoundManager::FreeSoundDataByName(std::string_view name)
{
    m_current = m_entries.end();
    if (SelectSoundByName(name))
        Current()->FreeData();
}

void SoundManager::SetMasterVolume(float percent)
{
    m_masterVolume = percent;
    m_mixer.SetEffectsVolume(SoundObject::ToMixerVolume(percent));
}

void SoundManager::Update() { m_mixer.Update(); }

void SoundManager::Release(EntryList::iterator entry)
{
    entry->sound->FreeData();
    // Compared before the erase, which invalidates the iterator; otherwise m_current would be left
    // dangling. Releasing another sound does not disturb the selection.
    if (entry == m_current)
        m_current = m_entries.end();
    m_entries.erase(entry);
}

void SoundManager::ReleaseSound(int32_t id)
{
    // Searches directly instead of selecting, so an unknown id leaves the current sound alone.
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), [id](const Entry& e) { return e.id == id; });
    if (found != m_entries.end())
        Release(found);
}

void SoundManager::ReleaseSoundByName(std::string_view name)
{
    const auto found =
        std::find_if(m_entries.begin(), m_entries.end(), [name](const Entry& e) { return e.name == name; });
    if (found != m_entries.end())
        Release(found);
}

// Takes begin() afresh each round because Release() erases that entry. The id counter is not
// reset: after ids 1 to 3 are released, the next sound gets 4.
void SoundManager::ReleaseAll()
{
    while (!m_entries.empty())
        Release(m_entries.begin());
}
