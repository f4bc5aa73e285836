#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "Base/Content/MiniGameContent.h"
#include "Glowmarsh/objects/minigames/MovePuzzleBoard.h"
#include "Glowmarsh/objects/minigames/PuzzleBox.h"
#include "Glowmarsh/objects/minigames/PuzzleEndCaps.h"
#include "Glowmarsh/objects/minigames/PuzzleFaceRun.h"
#include "Glowmarsh/objects/piece/PieceKeyFrameModel.h"
#include "Glowmarsh/objects/piece/PieceModel.h"
#include "Glowmarsh/objects/piece/PiecePlacement.h"
#include "Glowmarsh/objects/piece/PieceTexture.h"
#include "torvStatic/Models/KeyFrameModel.h"
#include "torvStatic/Particles/ParticleSystemList.h"

class PuzzleShadow;
struct EngineServices;

// How the move puzzle looks: the frame on its stretch of path with the end caps, the
// container at its foot, the 30 pieces with the record's picture on their faces, each
// drawn in the cell the board has put it in, the cursor over its cell, the hero's shadow
// and the bursts of the pieces flying out of the container. It draws the board as
// MovePuzzleBoard holds it; the game keeps the rules, the phases, the camera, the
// screens and the sounds. The models are borrowed from the model manager; a missing one
// draws nothing.
class MovePuzzleView final {
public:
    MovePuzzleView();

    // The container and the pieces come to rest shut in, the pieces showing the picture
    // if one is set. Their faces keep what they showed before the game, for Release to
    // give back. Release lets the picture go as well.
    void Load(const EngineServices& services, bool endCaps);
    void Release(const EngineServices& services);
    // The picture on the pieces, loaded under its file name in place of the one before.
    void SetPicture(const EngineServices& services, const std::string& file);
    uint32_t PictureTexture() const { return m_picture.GlName(); }
    // The texture piece p's picture face shows; 0 without a model.
    uint32_t PieceFaceTexture(int piece) const;
    // The box the frame fills about the position at heading 0, from 2 below it to 2.5
    // above; only those heights without the frame's model.
    PuzzleBox Outline() const;

    // The container opens for the pieces to fly out, and closes again from where it is.
    void OpenContainer();
    bool ContainerOpen() const;
    void CloseContainer();

    // A piece flies out of the container with a burst of its own colour over its column
    // and row; once out it lands and the burst goes. Out pieces are drawn until
    // PutPiecesAway leaves them in the container, neither animated nor drawn.
    void LaunchPiece(int piece, const PiecePlacement& placement, const EngineServices& services);
    void LandPiece(int piece, const EngineServices& services);
    bool PieceOut(int piece) const { return m_pieces[static_cast<size_t>(piece)].out; }
    bool PieceLanded(int piece) const { return m_pieces[static_cast<size_t>(piece)].landed; }
    void PutPiecesAway();
    // The container and every piece play on to their rest in the frame.
    void Settle();
    bool Settled() const;
    int32_t Sparkles() const { return m_particles.GetCount(); }

    // The parity pass: the frame, the end caps, the container and, with `piecesShown`,
    // the pieces that are out, each in the cell the board has put it in.
    void DrawPlain(const EngineServices& services, const PiecePlacement& placement, const MovePuzzleBoard& board,
                   bool piecesShown, bool animate) const;
    // The cursor over its cell: green where the player can pull (or, `carrying`, push)
    // a piece, red where not.
    void DrawCursor(const PiecePlacement& placement, const MovePuzzleBoard& board, bool carrying) const;
    // The blended pass: the shadow when it shows, and the bursts, stepped when `animate`.
    void DrawBlended(const EngineServices& services, const PiecePlacement& placement, const PuzzleShadow& shadow,
                     bool animate);

private:
    using Board = MovePuzzleBoard;

    static constexpr float kContainerSpeed = 7.5f;
    static constexpr float kPieceSpeed = 15.0f;
    static constexpr uint32_t kContainerOpen = 22;
    static constexpr uint32_t kContainerRest = 52;
    static constexpr uint32_t kPieceOut = 29;
    static constexpr uint32_t kPieceHome = 60;
    // Each piece sparkles in a colour of its own while it flies out of the container,
    // from its point above the path (x by column, z by row, at heading 0).
    static constexpr float kSparkleX[Board::kColumns] = {-3.1125f, -1.875f, -0.625f, 0.625f, 1.875f, 3.1125f};
    static constexpr float kSparkleZ[Board::kPictureRows] = {1.57f, 0.16f, -1.25f, -2.66f, -4.07f};
    static constexpr float kSparkleY = 5.25f;
    static constexpr int kSparkleShades = 50;
    static constexpr float kSparkleShadeStep = 0.01f;
    // The cursor's quad about a cell, in front of the pieces.
    static constexpr float kCursorHalf = 0.575f;
    static constexpr float kCursorZ = 1.0f;
    static constexpr float kOutlineLow = -2.0f;
    static constexpr float kOutlineHigh = 2.5f;
    static constexpr float kEndCapNear = 6.25f;
    static constexpr float kEndCapFar = -6.25f;
    // The corners of a piece's picture face.
    static constexpr PuzzleFaceRun kPictureFace{MiniGameContent::Move::kPictureFirstEntry,
                                                MiniGameContent::Move::kPictureEntries};

    struct Piece {
        PieceKeyFrameModel model;
        bool out = false;
        bool landed = false;
        int32_t sparkleId = 0;  // its burst while it flies out of the container
    };

    PieceTexture m_picture;
    PieceTexture m_indicator;
    PieceTexture m_shadowImage;
    PieceModel m_static;
    PuzzleEndCaps m_caps;
    PieceKeyFrameModel m_container;
    std::array<Piece, MovePuzzleBoard::kPieces> m_pieces;
    uint32_t m_authoredTexture = 0;  // what the pieces' picture faces held before the game
    ParticleSystemList m_particles;
};
