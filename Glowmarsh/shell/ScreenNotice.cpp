/*
 * Queues message texts and draws the front one with a movie over the current frame. Add puts texts
 * in, and a key press or the timeout in Advance removes the front one through Close, which starts
 * the next one's time. The caller supplies the times, so the calls must share one millisecond
 * clock.
 */
#include "Glowmarsh/shell/ScreenNotice.h"

#include "Platform/MessageBox.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Movie/tfMultiLineText.h"
#include "torvStatic/Movie/tfShape.h"
#include "torvStatic/View/ScreenMode2D.h"

#include <GL/gl.h>

#include <cstdio>
#include <string>
#include <vector>

void ScreenNotice::Load(const EngineServices& services)
{
    m_movie.Load(kMovieFile, services.textures, services.sounds);
    m_loaded = true;
}

void ScreenNotice::Release(const EngineServices& services)
{
    if (m_loaded)
        m_movie.ReleaseResources(services.textures, services.sounds);
    m_loaded = false;
}

void ScreenNotice::TakeUnshown(uint32_t nowMs)
{
    for (std::string& text : MessageBox::TakeUnshown())
        Add(std::move(text), nowMs);
}

void ScreenNotice::Add(std::string text, uint32_t nowMs)
{
    m_texts.push_back(std::move(text));
    if (m_texts.size() == 1)
        ShowFront(nowMs);
}

bool ScreenNotice::FollowCloseKey(bool down, uint32_t nowMs)
{
    const bool pressed = down && !m_closeKeyDown;
    // Recorded even with no notice up, so a key already held when a text arrives does not close
    // it.
    m_closeKeyDown = down;
    if (!down) {
        m_keyTaken = false;
        return false;
    }
    if (pressed && !m_texts.empty()) {
        Close(nowMs);
        m_keyTaken = true;
    }
    // A key that closed a notice stays the notice's until it is let go, so the game
    // never sees it pressed.
    return m_keyTaken;
}

void ScreenNotice::Advance(uint32_t nowMs)
{
    // Unsigned subtraction survives the counter's wrap: shown at 4294967000, now 7704 gives 8000,
    // and the text closes.
    if (!m_texts.empty() && nowMs - m_shownSinceMs >= kShowMs)
        Close(nowMs);
}

void ScreenNotice::Close(uint32_t nowMs)
{
    // The queue must not be empty here; both callers check first.
    m_texts.pop_front();
    if (!m_texts.empty())
        ShowFront(nowMs);
}

void ScreenNotice::ShowFront(uint32_t nowMs)
{
    // Set before the load check, so texts time out even without a movie.
    m_shownSinceMs = nowMs;
    if (!m_loaded)
        return;  // no window to show it in: stderr has had the text
    tfShape* shape = m_movie.FindElement(kTextElement);
    if (tfMultiLineText* text = shape ? shape->AsMultiLineText() : nullptr)
        text->SetText(m_texts.front() + std::string(kCloseHint));
    else
        std::fprintf(stderr, "ScreenNotice: [%.*s] has no %.*s; the notice is on stderr only\n",
                     static_cast<int>(kMovieFile.size()), kMovieFile.data(), static_cast<int>(kTextElement.size()),
                     kTextElement.data());
}

void ScreenNotice::Draw(const EngineServices& services, int drawableWidth, int drawableHeight, int screenWidth,
                        int screenHeight, uint32_t nowMs)
{
    // Runs before the empty check, so an expired last text is not drawn again.
    Advance(nowMs);
    if (m_texts.empty())
        return;
    SetScreenMode2D(drawableWidth, drawableHeight);
    glPushMatrix();
    glDisable(GL_DEPTH_TEST);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    m_movie.Render(0, screenWidth, screenHeight, services.frameRate, services.textures, services.sounds);
    glPopAttrib();
    // The attributes were pushed with depth testing already off, so the pop leaves it off.
    glEnable(GL_DEPTH_TEST);
    glPopMatrix();
}
