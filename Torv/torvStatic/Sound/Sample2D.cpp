/*
 * Passes each call to the inherited channel helpers and changes the pause or play flag only by
 * what the helper or the channel reports.
 */
#include "torvStatic/Sound/Sample2D.h"

bool Sample2D::Load(std::string_view path, std::string_view name)
{
    if (!LoadClip(path, false))
        return false;
    StoreNames(path, name);
    return true;
}

void Sample2D::Pause()
{
    if (PauseChannel())
        m_paused = true;
}

void Sample2D::Play()
{
    PlayClip();
    m_playing = HasChannel();
}

void Sample2D::Resume()
{
    if (ResumeChannel())
        m_paused = false;
}

void Sample2D::Stop()
{
    if (StopChannel())
        m_playing = false;
}
