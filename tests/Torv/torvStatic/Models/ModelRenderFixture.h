#pragma once
// The fixture of the model drawing tests: a window, an installation folder with the
// models and pictures they draw, and the steps that load and show a model.
#include "Torv/torvStatic/View/GlTestWindow.h"
#include "ModelTestFolder.h"
#include "tools/mkc3d/C3dWriter.h"
#include "tools/mkc3d/DemoShapes.h"
#include "torvStatic/Models/KeyFrameModel.h"
#include "torvStatic/Models/ModelManager.h"
#include "torvStatic/Models/StaticModel.h"
#include "torvStatic/Textures/Texman.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <type_traits>

#include <GL/gl.h>

class ModelRender : public ::testing::Test {
protected:
    using Rgb = std::array<uint8_t, 3>;
    static constexpr Rgb kBlack = {0, 0, 0};
    static constexpr Rgb kRed = {255, 0, 0};
    static constexpr Rgb kGreen = {0, 255, 0};
    static constexpr Rgb kBlue = {0, 0, 255};

    void SetUp() override
    {
        if (!m_window.Ready())
            GTEST_SKIP() << "no X server or GL context for the test";
        m_window.Reset();
        m_textures.SetDefaultMode(201);
        std::filesystem::create_directories(m_folder.Path() / "Models");
        WritePng((m_folder.Path() / "Models/Bands.png").string(), TwoBands(16, 32, kRed, kBlue));
        WritePng((m_folder.Path() / "Models/Green.png").string(), TwoBands(4, 4, kGreen, kGreen));
        WritePng((m_folder.Path() / "Models/Red.png").string(), TwoBands(4, 4, kRed, kRed));
        // The static square fills x -1..0, y -0.5..0.5 once moved left by 0.5.
        m_folder.Write("Models/Square.c3d", WriteC3d(TexturedQuad(0.5f, "Bands.png")));
        // Shown frames 1 to 4 slide the small square from x = 0.25 to x = 0.75.
        m_folder.Write("Models/Slide.c3d", WriteC3d(SlidingQuad(5, 0.25f, 0.25f, 0.75f, "Green.png")));
    }
    void TearDown() override
    {
        m_models.ReleaseAll(m_textures);
        m_textures.ReleaseAll();
    }

    template <typename Model>
    Model* Load(const char* path, int32_t type)
    {
        const int32_t id = m_models.AddModel(m_textures);
        m_models.LoadModel(m_textures, path, path, type);
        if (!m_models.FindModel(id) || !m_models.GetFoundModel())
            return nullptr;
        if constexpr (std::is_same_v<Model, StaticModel>)
            return m_models.GetFoundModel()->AsStaticModel();
        else
            return m_models.GetFoundModel()->AsKeyFrameModel();
    }

    void DrawStaticSquare(StaticModel& model)
    {
        glPushMatrix();
        glTranslatef(-0.5f, 0.0f, 0.0f);
        model.Render(m_textures);
        glPopMatrix();
    }

    void ShowFrame(KeyFrameModel& model, uint32_t frame)
    {
        model.SetAnimMode(1);  // holds the frame it is set to
        model.SetCurrentFrame(frame);
        model.Animate(60.0f);
        model.Render(m_textures);
    }

    // What the scene should look like: the banded square on the left, the green
    // square at frame 4 on the right, black elsewhere.
    static RgbImage ExpectedScene()
    {
        RgbImage image{GlTestWindow::kWidth, GlTestWindow::kHeight, {}};
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                Rgb colour = kBlack;
                if (x < 32 && y >= 12 && y < 36)
                    colour = y < 24 ? kRed : kBlue;
                else if (x >= 48 && y >= 18 && y < 30)
                    colour = kGreen;
                image.rgb.insert(image.rgb.end(), colour.begin(), colour.end());
            }
        return image;
    }

    // Three squares side by side; faces textured red, red, green, green, green, red.
    static C3dFile ThreeSquaresInThreeRuns()
    {
        C3dFile file;
        file.flags = 2;
        file.textureNames = {"Red.png", "Green.png"};
        const float left[] = {-1.0f, -0.5f, 0.0f};
        for (const float x : left) {
            const uint16_t first = static_cast<uint16_t>(file.vertices.size());
            file.vertices.insert(file.vertices.end(), {{x, -0.5f, 0}, {x + 0.5f, -0.5f, 0}, {x + 0.5f, 0.5f, 0}, {x, 0.5f, 0}});
            file.faces.push_back({first, static_cast<uint16_t>(first + 1), static_cast<uint16_t>(first + 2)});
            file.faces.push_back({first, static_cast<uint16_t>(first + 2), static_cast<uint16_t>(first + 3)});
        }
        file.layers.resize(1);
        for (const int8_t texture : {0, 0, 1, 1, 1, 0})
            file.layers[0].push_back({texture, 0, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}});
        return file;
    }

    const GlTestWindow& m_window = GlTestWindow::Shared();
    ModelTestFolder m_folder;
    Texman m_textures;
    ModelManager m_models;
};
