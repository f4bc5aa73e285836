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
    const bool wasEmpty = m_texts.empty();
    for (std::string& text : MessageBox::TakeUnshown())
        m_texts.push_back(std::move(text));
    if (wasEmpty && !m_texts.empty())
        ShowFront(nowMs);
}

void ScreenNotice::ShowFront(uint32_t nowMs)
{
    m_shownSinceMs = nowMs;
    tfShape* shape = m_movie.FindElement(kTextElement);
    if (tfMultiLineText* text = shape ? shape->AsMultiLineText() : nullptr)
        text->SetText(m_texts.front());
    else
        std::fprintf(stderr, "ScreenNotice: [%.*s] has no %.*s; the notice is on stderr only\n",
                     static_cast<int>(kMovieFile.size()), kMovieFile.data(), static_cast<int>(kTextElement.size()),
                     kTextElement.data());
}

void ScreenNotice::Draw(const EngineServices& services, int drawableWidth, int drawableHeight, int screenWidth,
                        int screenHeight, uint32_t nowMs)
{
    if (m_texts.empty())
        return;
    if (nowMs - m_shownSinceMs >= kShowMs) {
        m_texts.pop_front();
        if (m_texts.empty())
            return;
        ShowFront(nowMs);
    }
    SetScreenMode2D(drawableWidth, drawableHeight);
    glPushMatrix();
    glDisable(GL_DEPTH_TEST);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    m_movie.Render(0, screenWidth, screenHeight, services.frameRate, services.textures, services.sounds);
    glPopAttrib();
    glEnable(GL_DEPTH_TEST);
    glPopMatrix();
}
