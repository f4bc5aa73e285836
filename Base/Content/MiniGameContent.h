#pragma once
#include <array>
#include <string_view>

#include "Base/Content/DeviceContent.h"
#include "Base/Content/ObstacleContent.h"

// The mini-games' content: every model, picture, sound and movie the mini-games and the
// help kiosk load, by the name the game gives it and the file it comes from. The one
// list of these names: the classes take their entries from here, the model maker writes
// exactly these models (mkc3d set FOLDER minigames) and the sound maker these sounds
// (mksound set FOLDER minigames), the demo data's build makes the pictures, sounds and
// movies named here, and the tests' model writers write them. It lives below both the
// game and the content tools, which may not include each other, and needs only the
// standard library and the other content lists.
namespace MiniGameContent {

struct Model {
    std::string_view name;    // what the game calls the loaded model
    std::string_view folder;  // under data\Models\ ("Cavern" or "Common")
    std::string_view file;    // without ".c3d"
    std::string_view path;    // as the game asks for it
    unsigned frames;          // key frames of a key-framed model; 0 for a static one
};

struct NamedFile {
    std::string_view name;
    std::string_view path;
};

// The mini-games' sound files, each named once; each game loads them under names of its
// own below, and the sound maker makes them as the set "minigames" (SoundFiles(), at the
// end). The solved puzzle's fanfare is the devices' (DeviceContent.h), as are the
// crossbow's shot and turning; the hammer's swish is the obstacles' (ObstacleContent.h);
// the victory, refusal and time-running-out fanfares are the hero's.
namespace SoundFile {
// The sequence game's grades, best first (the rotating walkway plays two of them).
constexpr std::array<std::string_view, 6> kGrades{
    "data\\Sound\\Puzzles\\Perfect_Hit.ogg", "data\\Sound\\Puzzles\\Excellent_Hit.ogg",
    "data\\Sound\\Puzzles\\Good_Hit.ogg",    "data\\Sound\\Puzzles\\Bad_Hit.ogg",
    "data\\Sound\\Puzzles\\No_Hit.ogg",      "data\\Sound\\Puzzles\\Doom_Hit.ogg",
};
// The pairing game: a tile's knock, a block pulled out and pushed back (the move puzzle's
// too), the wall rising and sinking, a matched pair.
constexpr std::string_view kKnock = "data\\Sound\\Puzzles\\clank1.ogg";
constexpr std::string_view kPullBlock = "Data\\Sound\\Puzzles\\Pull_Block.ogg";
constexpr std::string_view kPushBlock = "Data\\Sound\\Puzzles\\Push_Block.ogg";
constexpr std::string_view kWallOpen = "Data\\Sound\\Puzzles\\Pairing_Open.ogg";
constexpr std::string_view kWallClose = "Data\\Sound\\Puzzles\\Pairing_Close.ogg";
constexpr std::string_view kMatch = "Data\\Sound\\Music\\FanFareCorrect.ogg";
// The bat attack: its opening, loop and victory; a bat's cry and screech.
constexpr std::string_view kBatStart = "data\\Sound\\Bat\\Attackstart.ogg";
constexpr std::string_view kBatLoop = "data\\Sound\\Bat\\Attack.ogg";
constexpr std::string_view kBatVictory = "data\\Sound\\Bat\\AttackVictory.ogg";
constexpr std::string_view kBatDie = "data\\Sound\\Bat\\Bat_Die_02.ogg";
constexpr std::string_view kBatScreech = "data\\Sound\\Bat\\Bat_Screech.ogg";
// The rotating walkway's blocks turning.
constexpr std::string_view kWalkwayRotate = "data\\Sound\\Obstacles\\Walkway_Rotate_01.ogg";
// The hammer puzzle: its four buttons' tones, a wrong press, the bonus gem's chime.
constexpr std::array<std::string_view, 4> kHammerTones{
    "data\\Sound\\Puzzles\\Hammer_Red.ogg", "data\\Sound\\Puzzles\\Hammer_Green.ogg",
    "data\\Sound\\Puzzles\\Hammer_Blue.ogg", "data\\Sound\\Puzzles\\Hammer_Yellow.ogg"};
constexpr std::string_view kNotGood = "data\\Sound\\Music\\FanFare_Not_Good.ogg";
constexpr std::string_view kGemChime = "data\\Sound\\Obstacles\\Gem_Tri.ogg";
// Brick breakdown: the trolleys' run and turn, a brick let go (three knocks), a brick
// dropping in by itself (the move puzzle's solution view too), a brick landing, the
// drawbridge shutting.
constexpr std::string_view kTrolleyMove = "Data\\Sound\\Puzzles\\Trolley_Move.ogg";
constexpr std::string_view kTrolleyRotate = "Data\\Sound\\Puzzles\\Trolley_Rotate.ogg";
constexpr std::array<std::string_view, 3> kBrickDrops{"Data\\Sound\\Puzzles\\Brick_Drop_01.ogg",
                                                      "Data\\Sound\\Puzzles\\Brick_Drop_02.ogg",
                                                      "Data\\Sound\\Puzzles\\Brick_Drop_03.ogg"};
constexpr std::string_view kTeleport = "Data\\Sound\\Puzzles\\Teleport01.ogg";
constexpr std::string_view kBrickLand = "Data\\Sound\\Obstacles\\Rock_Drop.ogg";
constexpr std::string_view kBridgeClose = "Data\\Sound\\Puzzles\\Drawbridge_Close.ogg";
// The move puzzle: the container opening, the cursor's click.
constexpr std::string_view kMoveStart = "data\\Sound\\Puzzles\\Move_Puzzle_Start.ogg";
constexpr std::string_view kClick = "data\\Sound\\Puzzles\\Click_Soft.ogg";
// The hero's fanfares the games play too (made with the hero's sounds).
constexpr std::string_view kTimeRunningOut = "Data\\Sound\\Music\\Time_running_out.ogg";
constexpr std::string_view kRefused = "Data\\Sound\\Music\\FanFareIncorrect.ogg";
constexpr std::string_view kVictory = "Data\\Sound\\Music\\FanFareVictory.ogg";
}  // namespace SoundFile

constexpr std::string_view kEndCapPath = "data\\Models\\Cavern\\PathEndCap.c3d";
constexpr std::string_view kHeroShadowImage = "Data\\Images\\WumpetShadow.png";

namespace Sequence {

constexpr Model kBody{"PuzzleSequenceStatic", "Cavern", "Puzzle_Sequence_ST",
                      "data\\Models\\Cavern\\Puzzle_Sequence_ST.c3d", 0};
// Opens past key frame 6 and closes back from key frame 13 to 1.
constexpr Model kDoor{"PuzzleSequenceDoor", "Cavern", "Puzzle_Sequence_Door",
                      "data\\Models\\Cavern\\Puzzle_Sequence_Door.c3d", 14};
constexpr Model kBatBody{"BatBodyStatic", "Common", "BatBody_ST", "data\\Models\\Common\\BatBody_ST.c3d", 0};
constexpr Model kBatHead{"BatHeadStatic", "Common", "BatHead_ST", "data\\Models\\Common\\BatHead_ST.c3d", 0};
constexpr Model kBatLegs{"BatLegsStatic", "Common", "BatLegs_ST", "data\\Models\\Common\\BatLegs_ST.c3d", 0};
// Flaps in a loop over key frames 1 to 22.
constexpr Model kBatWings{"BatWingKeyFrame", "Common", "BatWing_Full_A", "data\\Models\\Common\\BatWing_Full_A.c3d",
                          23};
constexpr std::array<Model, 6> kModels{kBody, kDoor, kBatBody, kBatHead, kBatLegs, kBatWings};

constexpr std::string_view kBatWingImage = "data\\Models\\Common\\Images\\BatWing_A.png";

// The icons' pictures by icon code 0 to 10 (the blank, 11, has none).
constexpr std::array<NamedFile, 11> kIconImages{{
    {"PUZSEQ_ICON_ARROW_UP", "Data\\UI\\PuzSeq\\Images\\Arrow_Up.png"},
    {"PUZSEQ_ICON_ARROW_DN", "Data\\UI\\PuzSeq\\Images\\Arrow_Down.png"},
    {"PUZSEQ_ICON_ARROW_RT", "Data\\UI\\PuzSeq\\Images\\Arrow_Right.png"},
    {"PUZSEQ_ICON_ARROW_LT", "Data\\UI\\PuzSeq\\Images\\Arrow_Left.png"},
    {"PUZSEQ_ICON_ARROW_UR", "Data\\UI\\PuzSeq\\Images\\Arrow_UpRight.png"},
    {"PUZSEQ_ICON_ARROW_DR", "Data\\UI\\PuzSeq\\Images\\Arrow_DownRight.png"},
    {"PUZSEQ_ICON_ARROW_DL", "Data\\UI\\PuzSeq\\Images\\Arrow_DownLeft.png"},
    {"PUZSEQ_ICON_ARROW_UL", "Data\\UI\\PuzSeq\\Images\\Arrow_UpLeft.png"},
    {"PUZSEQ_ICON_ARROW_HA", "Data\\UI\\PuzSeq\\Images\\SmileyFace.png"},
    {"PUZSEQ_ICON_ARROW_UH", "Data\\UI\\PuzSeq\\Images\\UnHappyFace.png"},
    {"PUZSEQ_ICON_ARROW_DM", "Data\\UI\\PuzSeq\\Images\\Doom.png"},
}};

// The streams (the cue and the fanfare) and the samples, in the order they load.
constexpr NamedFile kTimeRunningOut{"TimeRunningOut", SoundFile::kTimeRunningOut};
constexpr NamedFile kGameWin{"GameWin", DeviceContent::kPuzzleSolvedFile};
constexpr NamedFile kNoOptOut{"NoOptOut", SoundFile::kRefused};

// The movies the game flow loads with every level for the game to show and hide.
constexpr NamedFile kBatMovie{"ZEP_PUZSEQ_BAT_BK", "Data\\UI\\PuzSeq\\ZEP_PUZSEQ_BAT_BK.tfm"};
constexpr NamedFile kTimeMovie{"ZEP_PUZSEQ_TIME", "Data\\UI\\PuzSeq\\ZEP_PUZSEQ_TIME.tfm"};
constexpr NamedFile kSplashMovie{"ZEP_PUZSEQ_SPLASH", "Data\\UI\\PuzSeq\\ZEP_PUZSEQ_SPLASH.tfm"};
constexpr NamedFile kYellowCircleMovie{"ZEP_PUZSEQ_CIRCLE_YELLOW", "Data\\UI\\PuzSeq\\ZEP_PUZSEQ_CIRCLE_YELLOW.tfm"};
constexpr NamedFile kGreenCircleMovie{"ZEP_PUZSEQ_CIRCLE_GREEN", "Data\\UI\\PuzSeq\\ZEP_PUZSEQ_CIRCLE_GREEN.tfm"};
constexpr NamedFile kRedCircleMovie{"ZEP_PUZSEQ_CIRCLE_RED", "Data\\UI\\PuzSeq\\ZEP_PUZSEQ_CIRCLE_RED.tfm"};
constexpr std::array<NamedFile, 6> kMovies{kBatMovie, kTimeMovie, kSplashMovie,
                                           kYellowCircleMovie, kGreenCircleMovie, kRedCircleMovie};
// And the sixteen icon movies ZEP_PUZSEQ_ICON_01 to _16, from the file of that name
// under this folder.
constexpr std::string_view kIconMovieFolder = "Data\\UI\\PuzSeq\\";
constexpr unsigned kIconMovies = 16;

}  // namespace Sequence

namespace Kiosk {

constexpr Model kBody{"HelpKiosk", "Cavern", "HelpKiosk_ST", "data\\Models\\Cavern\\HelpKiosk_ST.c3d", 0};
constexpr Model kButton{"HelpKioskButton", "Cavern", "HelpKiosk_AN", "data\\Models\\Cavern\\HelpKiosk_AN.c3d", 8};
constexpr std::array<Model, 2> kModels{kBody, kButton};
constexpr NamedFile kMapDot{"MapIcon", "Data\\UI\\Map\\Images\\BlueDot.png"};

// The help screens by help index 1 to 7.
constexpr std::array<NamedFile, 7> kHelpMovies{{
    {"ZEP_HELP_BATATTACK", "data\\UI\\Help\\ZEP_HELP_BATATTACK.tfm"},
    {"ZEP_HELP_BRICKBREAKDOWN", "data\\UI\\Help\\ZEP_HELP_BRICKBREAKDOWN.tfm"},
    {"ZEP_HELP_HAMMERPUZZLE", "data\\UI\\Help\\ZEP_HELP_HAMMERPUZZLE.tfm"},
    {"ZEP_HELP_MOVEPUZZLE", "data\\UI\\Help\\ZEP_HELP_MOVEPUZZLE.tfm"},
    {"ZEP_HELP_PAIRINGGAME", "data\\UI\\Help\\ZEP_HELP_PAIRINGGAME.tfm"},
    {"ZEP_HELP_ROTATINGWALKWAY", "data\\UI\\Help\\ZEP_HELP_ROTATINGWALKWAY.tfm"},
    {"ZEP_HELP_SEQUENCEGAME", "data\\UI\\Help\\ZEP_HELP_SEQUENCEGAME.tfm"},
}};

}  // namespace Kiosk

namespace Pairing {

// The path under the game, twice; the two fronts of the board (the second, an arch over
// the entry, fades while the camera looks through it); the doors that rise behind the
// tiles (frames 1 to 31); and the tiles, one file a column, each piece authored in the
// top row at its column's x.
constexpr Model kBase1{"PairingBase1Static", "Cavern", "PathBase2", "data\\Models\\Cavern\\PathBase2.c3d", 0};
constexpr Model kBase2{"PairingBase2Static", "Cavern", "PathBase2", "data\\Models\\Cavern\\PathBase2.c3d", 0};
constexpr Model kFront1{"PairingStatic", "Cavern", "PairingGame_Static_01",
                        "data\\Models\\Cavern\\PairingGame_Static_01.c3d", 0};
constexpr Model kFront2{"PairingStatic", "Cavern", "PairingGame_Static_02",
                        "data\\Models\\Cavern\\PairingGame_Static_02.c3d", 0};
constexpr Model kDoors{"PairingDoors", "Cavern", "PairingGame_Doors", "data\\Models\\Cavern\\PairingGame_Doors.c3d",
                       32};
// A tile's key frames: rising into place 1-31 (door kind A) or 33-63 (B), opening 65-80
// or 99-114, closing 82-97 or 116-131. Its picture face is the first third of its
// triangles, which the game points at the dealt picture.
constexpr unsigned kPieceFrames = 132;
constexpr std::array<Model, 8> kPieces{{
    {"PairingPiece", "Cavern", "PairingPiece_01", "data\\Models\\Cavern\\PairingPiece_01.c3d", kPieceFrames},
    {"PairingPiece", "Cavern", "PairingPiece_02", "data\\Models\\Cavern\\PairingPiece_02.c3d", kPieceFrames},
    {"PairingPiece", "Cavern", "PairingPiece_03", "data\\Models\\Cavern\\PairingPiece_03.c3d", kPieceFrames},
    {"PairingPiece", "Cavern", "PairingPiece_04", "data\\Models\\Cavern\\PairingPiece_04.c3d", kPieceFrames},
    {"PairingPiece", "Cavern", "PairingPiece_05", "data\\Models\\Cavern\\PairingPiece_05.c3d", kPieceFrames},
    {"PairingPiece", "Cavern", "PairingPiece_06", "data\\Models\\Cavern\\PairingPiece_06.c3d", kPieceFrames},
    {"PairingPiece", "Cavern", "PairingPiece_07", "data\\Models\\Cavern\\PairingPiece_07.c3d", kPieceFrames},
    {"PairingPiece", "Cavern", "PairingPiece_08", "data\\Models\\Cavern\\PairingPiece_08.c3d", kPieceFrames},
}};

// The 26 pictures "PairTarget01" to "PairTarget26" from PairingPic_01.png to _26.png in
// this folder (the first is loaded but never dealt).
constexpr unsigned kPictures = 26;
constexpr std::string_view kPictureFolder = "Data\\Models\\Cavern\\Images\\";
constexpr NamedFile kSelector{"TargetSelector", "Data\\Images\\PairingGameInd.png"};

// The samples and the two fanfares (streams), in the order they load.
constexpr NamedFile kTargetHit{"TargetHit", SoundFile::kKnock};
constexpr NamedFile kOpen{"PairingOpen", SoundFile::kPullBlock};
constexpr NamedFile kClose{"PairingClose", SoundFile::kPushBlock};
constexpr NamedFile kVictory{"Victory", SoundFile::kVictory};
constexpr NamedFile kMatch{"Match", SoundFile::kMatch};
constexpr NamedFile kDoorsOpen{"DoorsOpen", SoundFile::kWallOpen};
constexpr NamedFile kDoorsClose{"DoorsClose", SoundFile::kWallClose};

}  // namespace Pairing

namespace Bat {

// The bats borrow the sequence machine's body, head, legs and wings; each also has
// attacking legs that swing forward over key frames 1 to 40.
constexpr Model kAttackLegs{"BatLegAttackKeyFrame", "Common", "BatLeg_Attack_A",
                            "data\\Models\\Common\\BatLeg_Attack_A.c3d", 41};
// The crossbow: its base, the frame that turns, the flying spear, the spear's rest; the
// bow that draws over key frames 1 to 35 and the spear that leaves it at key frame 6.
constexpr Model kBase{"CavCrossbowBase", "Cavern", "Crossbow_ST_Base", "data\\Models\\Cavern\\Crossbow_ST_Base.c3d", 0};
constexpr Model kFrame{"CavCrossbowMainFrame", "Cavern", "Crossbow_ST_MainFrame",
                       "data\\Models\\Cavern\\Crossbow_ST_MainFrame.c3d", 0};
constexpr Model kSpear{"CavCrossbowSpear", "Cavern", "CrossBow_ST_Spear", "data\\Models\\Cavern\\CrossBow_ST_Spear.c3d",
                       0};
constexpr Model kHolder{"CavCrossbowSpearHolder", "Cavern", "Crossbow_ST_SpearHolder",
                        "data\\Models\\Cavern\\Crossbow_ST_SpearHolder.c3d", 0};
constexpr Model kBow{"CavCrossbowBowKeyFrame", "Cavern", "Crossbow_A", "data\\Models\\Cavern\\Crossbow_A.c3d", 36};
constexpr Model kBowSpear{"CavCrossbowSpearKeyFrame", "Cavern", "CrossBow_A_Spear",
                          "data\\Models\\Cavern\\CrossBow_A_Spear.c3d", 7};

// The sounds, in the order they load.
constexpr NamedFile kStart{"BatAttackStart", SoundFile::kBatStart};
constexpr NamedFile kLoop{"BatAttackLoop", SoundFile::kBatLoop};
constexpr NamedFile kEnd{"BatAttackEnd", SoundFile::kBatVictory};
constexpr NamedFile kDie{"BatAttackBatDie", SoundFile::kBatDie};
constexpr NamedFile kScreech{"BatAttackBatScreech", SoundFile::kBatScreech};
constexpr NamedFile kFire{"BatAttackCrossbowFire", DeviceContent::kCrossbowFireFile};
constexpr NamedFile kRotate{"BatAttackCrossbowRotate", DeviceContent::kCrossbowRotateFile};

// The sight shown while the crossbow is manned (the hero's movie).
constexpr std::string_view kSightMovie = "ZEP_LVL_DESIGN_TARGET";

}  // namespace Bat

namespace Walkway {

// The frame (the walls, the start platform, the path beyond) and the seven blocks lying
// across the path, which turn away over key frames 1 to 21 and back from 21 to 1.
constexpr Model kFrame{"CavRotatingWalkwayStatic", "Cavern", "RotatingWalkwayStatic",
                       "data\\Models\\Cavern\\RotatingWalkwayStatic.c3d", 0};
constexpr unsigned kBlockFrames = 22;
constexpr std::array<Model, 7> kBlocks{{
    {"CavRotatingWalkwayBlock1", "Cavern", "RotatingWalkwayBlock1", "data\\Models\\Cavern\\RotatingWalkwayBlock1.c3d",
     kBlockFrames},
    {"CavRotatingWalkwayBlock2", "Cavern", "RotatingWalkwayBlock2", "data\\Models\\Cavern\\RotatingWalkwayBlock2.c3d",
     kBlockFrames},
    {"CavRotatingWalkwayBlock3", "Cavern", "RotatingWalkwayBlock3", "data\\Models\\Cavern\\RotatingWalkwayBlock3.c3d",
     kBlockFrames},
    {"CavRotatingWalkwayBlock4", "Cavern", "RotatingWalkwayBlock4", "data\\Models\\Cavern\\RotatingWalkwayBlock4.c3d",
     kBlockFrames},
    {"CavRotatingWalkwayBlock5", "Cavern", "RotatingWalkwayBlock5", "data\\Models\\Cavern\\RotatingWalkwayBlock5.c3d",
     kBlockFrames},
    {"CavRotatingWalkwayBlock6", "Cavern", "RotatingWalkwayBlock6", "data\\Models\\Cavern\\RotatingWalkwayBlock6.c3d",
     kBlockFrames},
    {"CavRotatingWalkwayBlock7", "Cavern", "RotatingWalkwayBlock7", "data\\Models\\Cavern\\RotatingWalkwayBlock7.c3d",
     kBlockFrames},
}};

// The reaction overlay's pictures: the four arrows by direction (up, down, left, right)
// and the LEDs of the hits, unlit and lit.
constexpr std::array<NamedFile, 4> kArrowImages{{
    {"UpArrow", "Data\\UI\\Common\\Images\\Reaction_Up.png"},
    {"DownArrow", "Data\\UI\\Common\\Images\\Reaction_Down.png"},
    {"LeftArrow", "Data\\UI\\Common\\Images\\Reaction_Left.png"},
    {"RightArrow", "Data\\UI\\Common\\Images\\Reaction_Right.png"},
}};
constexpr NamedFile kRedLed{"RedDot", "Data\\UI\\Common\\Images\\Rot_Walkway_LED_Red.png"};
constexpr NamedFile kGreenLed{"GreenDot", "Data\\UI\\Common\\Images\\Rot_Walkway_LED_Green.png"};

constexpr NamedFile kGoodHit{"RotWalkIconHitGood", SoundFile::kGrades[1]};
constexpr NamedFile kBadHit{"RotWalkIconHitBad", SoundFile::kGrades[3]};
constexpr NamedFile kRotating{"WalkwayRotating", SoundFile::kWalkwayRotate};

// The arrow movies by direction (up, down, left, right), which the game flow loads with
// every level; each replays its animation element when an arrow of its direction shows.
struct ArrowMovie {
    std::string_view name;
    std::string_view element;
    std::string_view path;
};
constexpr std::array<ArrowMovie, 4> kArrowMovies{{
    {"ZEP_ROTWALKWAY_UP", "ROTWALKWAY_UP_ANIM", "data\\UI\\RotWalkway\\ZEP_ROTWALKWAY_UP.tfm"},
    {"ZEP_ROTWALKWAY_DN", "ROTWALKWAY_DN_ANIM", "data\\UI\\RotWalkway\\ZEP_ROTWALKWAY_DN.tfm"},
    {"ZEP_ROTWALKWAY_LF", "ROTWALKWAY_LF_ANIM", "data\\UI\\RotWalkway\\ZEP_ROTWALKWAY_LF.tfm"},
    {"ZEP_ROTWALKWAY_RT", "ROTWALKWAY_RT_ANIM", "data\\UI\\RotWalkway\\ZEP_ROTWALKWAY_RT.tfm"},
}};

}  // namespace Walkway

namespace Hammer {

// The path under the puzzle (the paths' own tile), the gantry and the stands of the four
// buttons, the beam that carries the hammers (gone once the puzzle is solved), one
// hammer (the hover hammer's), and the button that sinks and comes back up over key
// frames 1 to 16, drawn four times in the buttons' colours.
constexpr Model kBase{"PathHammerObstacleBase", "Cavern", "PathBase1", "data\\Models\\Cavern\\PathBase1.c3d", 0};
constexpr Model kStatic1{"PathHammerObstacleStatic01", "Cavern", "HammerObsStatic_01",
                         "data\\Models\\Cavern\\HammerObsStatic_01.c3d", 0};
constexpr Model kStatic2{"PathHammerObstacleStatic02", "Cavern", "HammerObsStatic_02",
                         "data\\Models\\Cavern\\HammerObsStatic_02.c3d", 0};
constexpr Model kHammer{"PathHammerObstacleHammer", "Cavern", "PathHobs_ST_Hammer",
                        "data\\Models\\Cavern\\PathHobs_ST_Hammer.c3d", 0};
constexpr unsigned kButtonFrames = 17;
constexpr std::string_view kButtonPath = "data\\Models\\Cavern\\PathHobs_A_Button.c3d";
// The buttons by colour (red, green, blue, yellow), each its own copy of the one file.
constexpr std::array<Model, 4> kButtons{{
    {"HObsRedButton", "Cavern", "PathHobs_A_Button", kButtonPath, kButtonFrames},
    {"HObsGreenButton", "Cavern", "PathHobs_A_Button", kButtonPath, kButtonFrames},
    {"HObsBlueButton", "Cavern", "PathHobs_A_Button", kButtonPath, kButtonFrames},
    {"HObsYellow", "Cavern", "PathHobs_A_Button", kButtonPath, kButtonFrames},
}};
// The bonus gem (the paths' cube gem).
constexpr Model kGem{"CavGemCube", "Cavern", "Gems_Cube", "data\\Models\\Cavern\\Gems_Cube.c3d", 0};

constexpr NamedFile kCubeShadow{"CubeShadow", "Data\\Images\\GemShadow_Cube.png"};
constexpr NamedFile kGlow{"StalagmiteLight", "Data\\Images\\Particle1.png"};

// The buttons' tones by colour (red, green, blue, yellow), four distinct notes.
constexpr std::array<NamedFile, 4> kTones{{
    {"HammerRedButton", SoundFile::kHammerTones[0]},
    {"HammerGreenButton", SoundFile::kHammerTones[1]},
    {"HammerBlueButton", SoundFile::kHammerTones[2]},
    {"HammerYellowButton", SoundFile::kHammerTones[3]},
}};
constexpr NamedFile kSwish{"HammerSwish", ObstacleContent::kSwishFile};
// Streams: a wrong press and a solved stage.
constexpr NamedFile kError{"ErrorSound", SoundFile::kNotGood};
constexpr NamedFile kCorrect{"CorrectSound", DeviceContent::kPuzzleSolvedFile};
constexpr NamedFile kGemChime{"GemTriangle", SoundFile::kGemChime};

}  // namespace Hammer

namespace Brick {

// The path into the machine with its broken entry, the drawbridge's frame and the
// drawbridge that closes behind the hero (key frames 1 to 40), the floor under the board
// and the machine about it.
constexpr Model kEntry{"BB_PathBase_Broken_01", "Cavern", "PathBrokenEntry_ST",
                       "data\\Models\\Cavern\\PathBrokenEntry_ST.c3d", 0};
constexpr Model kBridgeFrame{"BB_Drawbridge_ST", "Cavern", "Drawbridge_ST", "data\\Models\\Cavern\\Drawbridge_ST.c3d",
                             0};
constexpr Model kBridge{"BB_Drawbridge_AN", "Cavern", "Drawbridge_AN", "data\\Models\\Cavern\\Drawbridge_AN.c3d", 41};
constexpr Model kFloor{"BB_PathBase2", "Cavern", "PathBase2", "data\\Models\\Cavern\\PathBase2.c3d", 0};
constexpr Model kMachine{"BB_Piece02ST", "Cavern", "BrickBreakdown_Piece02ST",
                         "data\\Models\\Cavern\\BrickBreakdown_Piece02ST.c3d", 0};
// The trolleys and the holder: the big trolley runs in depth over key frames 2 to 12;
// the small trolley across (2 to 12) and with the big one (16 to 26); the holder and the
// held brick follow both (across 46-56 / 26-36, in depth 60-70 / 40-50), the holder
// turns the brick (2 to 12) and lets it go (26 to 31).
constexpr Model kBigTrolley{"BB_BigTrolley_AN", "Cavern", "BB_BigTrolley", "data\\Models\\Cavern\\BB_BigTrolley.c3d",
                            13};
constexpr Model kSmallTrolley{"BB_SmallTrolley_AN", "Cavern", "BB_SmallTrolley",
                              "data\\Models\\Cavern\\BB_SmallTrolley.c3d", 27};
constexpr Model kHolder{"BB_PuzzlePieceHolder_AN", "Cavern", "BB_PuzzlePieceHolder",
                        "data\\Models\\Cavern\\BB_PuzzlePieceHolder.c3d", 71};
constexpr Model kHeld{"BB_PuzzlePiece_AN", "Cavern", "BB_PuzzlePiece", "data\\Models\\Cavern\\BB_PuzzlePiece.c3d", 51};
// One brick a cell, and the falling brick. A brick's top face is its faces 8 and 9
// (texture-table entries 24 to 29), the face the game points at its kind's picture.
constexpr Model kBrick{"BB_PuzzlePiece_ST", "Cavern", "BB_PuzzlePiece_ST", "data\\Models\\Cavern\\BB_PuzzlePiece_ST.c3d",
                       0};
constexpr Model kFalling{"BB_FallingPiece_ST", "Cavern", "BB_PuzzlePiece_ST",
                         "data\\Models\\Cavern\\BB_PuzzlePiece_ST.c3d", 0};
constexpr size_t kTopFaceFirstEntry = 24;
constexpr size_t kTopFaceEntries = 6;

// The ten kinds' pictures by kind: two colours, as the picture's file names them.
struct Kind {
    std::string_view name;
    std::string_view path;
    std::string_view file;       // under Data/Models/Cavern/Images/
    std::string_view colours[2];  // as hexadecimal RGB, for the picture maker
};
constexpr std::array<Kind, 10> kKinds{{
    {"BrickPieceBlackBlue", "Data\\Models\\Cavern\\Images\\BrickPiece_Black-Blue.png", "BrickPiece_Black-Blue.png",
     {"202020", "2050E0"}},
    {"BrickPieceBlackGreen", "Data\\Models\\Cavern\\Images\\BrickPiece_Black-Green.png", "BrickPiece_Black-Green.png",
     {"202020", "20B040"}},
    {"BrickPieceBlackRed", "Data\\Models\\Cavern\\Images\\BrickPiece_Black-Red.png", "BrickPiece_Black-Red.png",
     {"202020", "D02020"}},
    {"BrickPieceBlackYellow", "Data\\Models\\Cavern\\Images\\BrickPiece_Black-Yellow.png",
     "BrickPiece_Black-Yellow.png", {"202020", "F0D020"}},
    {"BrickPieceBlueGreen", "Data\\Models\\Cavern\\Images\\BrickPiece_Blue-Green.png", "BrickPiece_Blue-Green.png",
     {"2050E0", "20B040"}},
    {"BrickPieceBlueYellow", "Data\\Models\\Cavern\\Images\\BrickPiece_Blue-Yellow.png", "BrickPiece_Blue-Yellow.png",
     {"2050E0", "F0D020"}},
    {"BrickPieceRedBlue", "Data\\Models\\Cavern\\Images\\BrickPiece_Red-Blue.png", "BrickPiece_Red-Blue.png",
     {"D02020", "2050E0"}},
    {"BrickPieceRedGreen", "Data\\Models\\Cavern\\Images\\BrickPiece_Red-Green.png", "BrickPiece_Red-Green.png",
     {"D02020", "20B040"}},
    {"BrickPieceRedYellow", "Data\\Models\\Cavern\\Images\\BrickPiece_Red-Yellow.png", "BrickPiece_Red-Yellow.png",
     {"D02020", "F0D020"}},
    {"BrickPieceYellowGreen", "Data\\Models\\Cavern\\Images\\BrickPiece_Yellow-Green.png",
     "BrickPiece_Yellow-Green.png", {"F0D020", "20B040"}},
}};

// The sounds, in the order they load.
constexpr NamedFile kTrolleyMove{"TrolleyMove", SoundFile::kTrolleyMove};
constexpr NamedFile kTrolleyRotate{"TrolleyRotate", SoundFile::kTrolleyRotate};
constexpr std::array<NamedFile, 3> kDrops{{
    {"BrickDrop1", SoundFile::kBrickDrops[0]},
    {"BrickDrop2", SoundFile::kBrickDrops[1]},
    {"BrickDrop3", SoundFile::kBrickDrops[2]},
}};
constexpr NamedFile kTimeRunningOut{"TimeRunningOut", SoundFile::kTimeRunningOut};
constexpr NamedFile kPuzzleWin{"PuzzleWin", DeviceContent::kPuzzleSolvedFile};
constexpr NamedFile kTeleport{"BrickTeleport", SoundFile::kTeleport};
constexpr NamedFile kHit{"BrickHit", SoundFile::kBrickLand};
constexpr NamedFile kBridgeClose{"DrawBridgeClose", SoundFile::kBridgeClose};
constexpr NamedFile kNoOptOut{"NoOptOut", SoundFile::kRefused};

}  // namespace Brick

namespace Move {

// The path with the picture's frame; the container at its foot that opens (key frames
// 1 to 22), lets the pieces out and closes (to 52); and the 30 pieces, each authored at
// its home cell, flying out of the container into the frame (1 to 29) and settling (to 60).
constexpr Model kStatic{"CavMovePuzzleStatic", "Cavern", "MovePuzzleStatic",
                        "data\\Models\\Cavern\\MovePuzzleStatic.c3d", 0};
constexpr Model kContainer{"CavMovePuzzleContainer", "Cavern", "MovePuzzleContainer",
                           "data\\Models\\Cavern\\MovePuzzleContainer.c3d", 53};
constexpr unsigned kPieceFrames = 61;
constexpr std::array<Model, 30> kPieces{{
    {"CavMovePuzzlePiece_01", "Cavern", "MovePuzzlePiece_01", "data\\Models\\Cavern\\MovePuzzlePiece_01.c3d",
     kPieceFrames},
    {"CavMovePuzzlePiece_02", "Cavern", "MovePuzzlePiece_02", "data\\Models\\Cavern\\MovePuzzlePiece_02.c3d",
     kPieceFrames},
    {"CavMovePuzzlePiece_03", "Cavern", "MovePuzzlePiece_03", "data\\Models\\Cavern\\MovePuzzlePiece_03.c3d",
     kPieceFrames},
    {"CavMovePuzzlePiece_04", "Cavern", "MovePuzzlePiece_04", "data\\Models\\Cavern\\MovePuzzlePiece_04.c3d",
     kPieceFrames},
    {"CavMovePuzzlePiece_05", "Cavern", "MovePuzzlePiece_05", "data\\Models\\Cavern\\MovePuzzlePiece_05.c3d",
     kPieceFrames},
    {"CavMovePuzzlePiece_06", "Cavern", "MovePuzzlePiece_06", "data\\Models\\Cavern\\MovePuzzlePiece_06.c3d",
     kPieceFrames},
    {"CavMovePuzzlePiece_07", "Cavern", "MovePuzzlePiece_07", "data\\Models\\Cavern\\MovePuzzlePiece_07.c3d",
     kPieceFrames},
    {"CavMovePuzzlePiece_08", "Cavern", "MovePuzzlePiece_08", "data\\Models\\Cavern\\MovePuzzlePiece_08.c3d",
     kPieceFrames},
    {"CavMovePuzzlePiece_09", "Cavern", "MovePuzzlePiece_09", "data\\Models\\Cavern\\MovePuzzlePiece_09.c3d",
     kPieceFrames},
    {"CavMovePuzzlePiece_10", "Cavern", "MovePuzzlePiece_10", "data\\Models\\Cavern\\MovePuzzlePiece_10.c3d",
     kPieceFrames},
    {"CavMovePuzzlePiece_11", "Cavern", "MovePuzzlePiece_11", "data\\Models\\Cavern\\MovePuzzlePiece_11.c3d",
     kPieceFrames},
    {"CavMovePuzzlePiece_12", "Cavern", "MovePuzzlePiece_12", "data\\Models\\Cavern\\MovePuzzlePiece_12.c3d",
     kPieceFrames},
    {"CavMovePuzzlePiece_13", "Cavern", "MovePuzzlePiece_13", "data\\Models\\Cavern\\MovePuzzlePiece_13.c3d",
     kPieceFrames},
    {"CavMovePuzzlePiece_14", "Cavern", "MovePuzzlePiece_14", "data\\Models\\Cavern\\MovePuzzlePiece_14.c3d",
     kPieceFrames},
    {"CavMovePuzzlePiece_15", "Cavern", "MovePuzzlePiece_15", "data\\Models\\Cavern\\MovePuzzlePiece_15.c3d",
     kPieceFrames},
    {"CavMovePuzzlePiece_16", "Cavern", "MovePuzzlePiece_16", "data\\Models\\Cavern\\MovePuzzlePiece_16.c3d",
     kPieceFrames},
    {"CavMovePuzzlePiece_17", "Cavern", "MovePuzzlePiece_17", "data\\Models\\Cavern\\MovePuzzlePiece_17.c3d",
     kPieceFrames},
    {"CavMovePuzzlePiece_18", "Cavern", "MovePuzzlePiece_18", "data\\Models\\Cavern\\MovePuzzlePiece_18.c3d",
     kPieceFrames},
    {"CavMovePuzzlePiece_19", "Cavern", "MovePuzzlePiece_19", "data\\Models\\Cavern\\MovePuzzlePiece_19.c3d",
     kPieceFrames},
    {"CavMovePuzzlePiece_20", "Cavern", "MovePuzzlePiece_20", "data\\Models\\Cavern\\MovePuzzlePiece_20.c3d",
     kPieceFrames},
    {"CavMovePuzzlePiece_21", "Cavern", "MovePuzzlePiece_21", "data\\Models\\Cavern\\MovePuzzlePiece_21.c3d",
     kPieceFrames},
    {"CavMovePuzzlePiece_22", "Cavern", "MovePuzzlePiece_22", "data\\Models\\Cavern\\MovePuzzlePiece_22.c3d",
     kPieceFrames},
    {"CavMovePuzzlePiece_23", "Cavern", "MovePuzzlePiece_23", "data\\Models\\Cavern\\MovePuzzlePiece_23.c3d",
     kPieceFrames},
    {"CavMovePuzzlePiece_24", "Cavern", "MovePuzzlePiece_24", "data\\Models\\Cavern\\MovePuzzlePiece_24.c3d",
     kPieceFrames},
    {"CavMovePuzzlePiece_25", "Cavern", "MovePuzzlePiece_25", "data\\Models\\Cavern\\MovePuzzlePiece_25.c3d",
     kPieceFrames},
    {"CavMovePuzzlePiece_26", "Cavern", "MovePuzzlePiece_26", "data\\Models\\Cavern\\MovePuzzlePiece_26.c3d",
     kPieceFrames},
    {"CavMovePuzzlePiece_27", "Cavern", "MovePuzzlePiece_27", "data\\Models\\Cavern\\MovePuzzlePiece_27.c3d",
     kPieceFrames},
    {"CavMovePuzzlePiece_28", "Cavern", "MovePuzzlePiece_28", "data\\Models\\Cavern\\MovePuzzlePiece_28.c3d",
     kPieceFrames},
    {"CavMovePuzzlePiece_29", "Cavern", "MovePuzzlePiece_29", "data\\Models\\Cavern\\MovePuzzlePiece_29.c3d",
     kPieceFrames},
    {"CavMovePuzzlePiece_30", "Cavern", "MovePuzzlePiece_30", "data\\Models\\Cavern\\MovePuzzlePiece_30.c3d",
     kPieceFrames},
}};
// A piece's picture face is its faces 8 and 9 (texture-table entries 24 to 29).
constexpr size_t kPictureFirstEntry = 24;
constexpr size_t kPictureEntries = 6;

constexpr NamedFile kIndicator{"MovePuzzleIndicator", "Data\\Images\\MovePuzzleInd.png"};
// The demo's picture (a record names its own).
constexpr std::string_view kDemoPicture = "Data\\Models\\Cavern\\Images\\MovePuzzle_Demo.png";
constexpr NamedFile kMovie{"ZEP_MOVEPUZZLE", "Data\\UI\\MovePuzzle\\ZEP_MOVEPUZZLE.tfm"};

// The sounds, in the order they load, with their volumes.
struct Sound {
    std::string_view name;
    std::string_view path;
    float volume;
};
constexpr Sound kPuzzleWin{"PuzzleWin", DeviceContent::kPuzzleSolvedFile, 25.0f};
constexpr Sound kStart{"MovePuzzleStart", SoundFile::kMoveStart, 25.0f};
constexpr Sound kClick{"MoveClick", SoundFile::kClick, 25.0f};
constexpr Sound kPull{"MovePullRock", SoundFile::kPullBlock, 25.0f};
constexpr Sound kPush{"MovePushRock", SoundFile::kPushBlock, 25.0f};
constexpr Sound kNoOptOut{"NoOptOut", SoundFile::kRefused, 50.0f};
constexpr Sound kShowSolution{"ShowSolution", SoundFile::kTeleport, 50.0f};
constexpr Sound kNoShowSolution{"NoShowSolution", SoundFile::kRefused, 50.0f};

}  // namespace Move

// The model maker's sets: the models under data\Models\Cavern\ ("minigames") and
// under data\Models\Common\ ("bats"), by file.
constexpr std::array<std::string_view, 74> kCavernFiles{
    Sequence::kBody.file, Sequence::kDoor.file, Kiosk::kBody.file, Kiosk::kButton.file, Pairing::kBase1.file,
    Pairing::kFront1.file, Pairing::kFront2.file, Pairing::kDoors.file, Pairing::kPieces[0].file,
    Pairing::kPieces[1].file, Pairing::kPieces[2].file, Pairing::kPieces[3].file, Pairing::kPieces[4].file,
    Pairing::kPieces[5].file, Pairing::kPieces[6].file, Pairing::kPieces[7].file, Bat::kBase.file, Bat::kFrame.file,
    Bat::kSpear.file, Bat::kHolder.file, Bat::kBow.file, Bat::kBowSpear.file, Walkway::kFrame.file,
    Walkway::kBlocks[0].file, Walkway::kBlocks[1].file, Walkway::kBlocks[2].file, Walkway::kBlocks[3].file,
    Walkway::kBlocks[4].file, Walkway::kBlocks[5].file, Walkway::kBlocks[6].file, Hammer::kStatic1.file,
    Hammer::kStatic2.file, Hammer::kButtons[0].file, Brick::kEntry.file, Brick::kBridgeFrame.file, Brick::kBridge.file,
    Brick::kMachine.file, Brick::kBigTrolley.file, Brick::kSmallTrolley.file, Brick::kHolder.file, Brick::kHeld.file,
    Brick::kBrick.file, Move::kStatic.file, Move::kContainer.file, Move::kPieces[0].file, Move::kPieces[1].file,
    Move::kPieces[2].file, Move::kPieces[3].file, Move::kPieces[4].file, Move::kPieces[5].file, Move::kPieces[6].file,
    Move::kPieces[7].file, Move::kPieces[8].file, Move::kPieces[9].file, Move::kPieces[10].file, Move::kPieces[11].file,
    Move::kPieces[12].file, Move::kPieces[13].file, Move::kPieces[14].file, Move::kPieces[15].file,
    Move::kPieces[16].file, Move::kPieces[17].file, Move::kPieces[18].file, Move::kPieces[19].file,
    Move::kPieces[20].file, Move::kPieces[21].file, Move::kPieces[22].file, Move::kPieces[23].file,
    Move::kPieces[24].file, Move::kPieces[25].file, Move::kPieces[26].file, Move::kPieces[27].file,
    Move::kPieces[28].file, Move::kPieces[29].file};
constexpr std::array<std::string_view, 5> kCommonFiles{Sequence::kBatBody.file, Sequence::kBatHead.file,
                                                       Sequence::kBatLegs.file, Sequence::kBatWings.file,
                                                       Bat::kAttackLegs.file};

// Every sound file the sound maker makes for the mini-games: the set "minigames" (mksound
// set FOLDER minigames). The bat attack's crossbow sounds are named in DeviceContent.h
// and made here.
constexpr std::array<std::string_view, 36> SoundFiles()
{
    return {SoundFile::kGrades[0],      SoundFile::kGrades[1],       SoundFile::kGrades[2],
            SoundFile::kGrades[3],      SoundFile::kGrades[4],       SoundFile::kGrades[5],
            SoundFile::kKnock,          SoundFile::kPullBlock,       SoundFile::kPushBlock,
            SoundFile::kWallOpen,       SoundFile::kWallClose,       SoundFile::kMatch,
            SoundFile::kBatStart,       SoundFile::kBatLoop,         SoundFile::kBatVictory,
            SoundFile::kBatDie,         SoundFile::kBatScreech,      DeviceContent::kCrossbowFireFile,
            DeviceContent::kCrossbowRotateFile, SoundFile::kWalkwayRotate, SoundFile::kHammerTones[0],
            SoundFile::kHammerTones[1], SoundFile::kHammerTones[2],  SoundFile::kHammerTones[3],
            SoundFile::kNotGood,        SoundFile::kGemChime,        SoundFile::kTrolleyMove,
            SoundFile::kTrolleyRotate,  SoundFile::kBrickDrops[0],   SoundFile::kBrickDrops[1],
            SoundFile::kBrickDrops[2],  SoundFile::kTeleport,        SoundFile::kBrickLand,
            SoundFile::kBridgeClose,    SoundFile::kMoveStart,       SoundFile::kClick};
}

}  // namespace MiniGameContent
