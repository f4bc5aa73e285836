#pragma once
#include <array>
#include <string_view>

// The mini-games' content: every model, picture, sound and movie the mini-games and the
// help kiosk load, by the name the game gives it and the file it comes from. The one
// list of these names: the classes take their entries from here, the model maker writes
// exactly these models (mkc3d set FOLDER minigames), the demo data's build makes the
// pictures, sounds and movies named here, and the tests' model writers write them. It
// lives below both the game and the content tools, which may not include each other,
// and needs only the standard library.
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
constexpr NamedFile kTimeRunningOut{"TimeRunningOut", "data\\Sound\\Music\\Time_running_out.ogg"};
constexpr NamedFile kGameWin{"GameWin", "data\\Sound\\Music\\Fanfare_Puzzle_Solve.ogg"};
constexpr NamedFile kNoOptOut{"NoOptOut", "data\\Sound\\Music\\FanFareIncorrect.ogg"};

// The movies the game flow loads with every level for the game to show and hide.
constexpr std::array<NamedFile, 6> kMovies{{
    {"ZEP_PUZSEQ_BAT_BK", "Data\\UI\\PuzSeq\\ZEP_PUZSEQ_BAT_BK.tfm"},
    {"ZEP_PUZSEQ_TIME", "Data\\UI\\PuzSeq\\ZEP_PUZSEQ_TIME.tfm"},
    {"ZEP_PUZSEQ_SPLASH", "Data\\UI\\PuzSeq\\ZEP_PUZSEQ_SPLASH.tfm"},
    {"ZEP_PUZSEQ_CIRCLE_YELLOW", "Data\\UI\\PuzSeq\\ZEP_PUZSEQ_CIRCLE_YELLOW.tfm"},
    {"ZEP_PUZSEQ_CIRCLE_GREEN", "Data\\UI\\PuzSeq\\ZEP_PUZSEQ_CIRCLE_GREEN.tfm"},
    {"ZEP_PUZSEQ_CIRCLE_RED", "Data\\UI\\PuzSeq\\ZEP_PUZSEQ_CIRCLE_RED.tfm"},
}};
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
constexpr NamedFile kTargetHit{"TargetHit", "data\\Sound\\Puzzles\\clank1.ogg"};
constexpr NamedFile kOpen{"PairingOpen", "Data\\Sound\\Puzzles\\Pull_Block.ogg"};
constexpr NamedFile kClose{"PairingClose", "Data\\Sound\\Puzzles\\Push_Block.ogg"};
constexpr NamedFile kVictory{"Victory", "Data\\Sound\\Music\\FanFareVictory.ogg"};
constexpr NamedFile kMatch{"Match", "Data\\Sound\\Music\\FanFareCorrect.ogg"};
constexpr NamedFile kDoorsOpen{"DoorsOpen", "Data\\Sound\\Puzzles\\Pairing_Open.ogg"};
constexpr NamedFile kDoorsClose{"DoorsClose", "Data\\Sound\\Puzzles\\Pairing_Close.ogg"};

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
constexpr NamedFile kStart{"BatAttackStart", "data\\Sound\\Bat\\Attackstart.ogg"};
constexpr NamedFile kLoop{"BatAttackLoop", "data\\Sound\\Bat\\Attack.ogg"};
constexpr NamedFile kEnd{"BatAttackEnd", "data\\Sound\\Bat\\AttackVictory.ogg"};
constexpr NamedFile kDie{"BatAttackBatDie", "data\\Sound\\Bat\\Bat_Die_02.ogg"};
constexpr NamedFile kScreech{"BatAttackBatScreech", "data\\Sound\\Bat\\Bat_Screech.ogg"};
constexpr NamedFile kFire{"BatAttackCrossbowFire", "data\\Sound\\Obstacles\\CrossBow_Fire.ogg"};
constexpr NamedFile kRotate{"BatAttackCrossbowRotate", "data\\Sound\\Obstacles\\Crossbow_Rotate.ogg"};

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

constexpr NamedFile kGoodHit{"RotWalkIconHitGood", "data\\Sound\\Puzzles\\Excellent_Hit.ogg"};
constexpr NamedFile kBadHit{"RotWalkIconHitBad", "data\\Sound\\Puzzles\\Bad_Hit.ogg"};
constexpr NamedFile kRotating{"WalkwayRotating", "data\\Sound\\Obstacles\\Walkway_Rotate_01.ogg"};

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
    {"HammerRedButton", "data\\Sound\\Puzzles\\Hammer_Red.ogg"},
    {"HammerGreenButton", "data\\Sound\\Puzzles\\Hammer_Green.ogg"},
    {"HammerBlueButton", "data\\Sound\\Puzzles\\Hammer_Blue.ogg"},
    {"HammerYellowButton", "data\\Sound\\Puzzles\\Hammer_Yellow.ogg"},
}};
constexpr NamedFile kSwish{"HammerSwish", "data\\Sound\\Puzzles\\Hammer_Swish.ogg"};
// Streams: a wrong press and a solved stage.
constexpr NamedFile kError{"ErrorSound", "data\\Sound\\Music\\FanFare_Not_Good.ogg"};
constexpr NamedFile kCorrect{"CorrectSound", "data\\Sound\\Music\\FanFare_Puzzle_Solve.ogg"};
constexpr NamedFile kGemChime{"GemTriangle", "data\\Sound\\Obstacles\\Gem_Tri.ogg"};

}  // namespace Hammer

// The model maker's sets: the models under data\Models\Cavern\ ("minigames") and
// under data\Models\Common\ ("bats"), by file.
constexpr std::array<std::string_view, 33> kCavernFiles{
    Sequence::kBody.file,     Sequence::kDoor.file,     Kiosk::kBody.file,        Kiosk::kButton.file,
    Pairing::kBase1.file,     Pairing::kFront1.file,    Pairing::kFront2.file,    Pairing::kDoors.file,
    Pairing::kPieces[0].file, Pairing::kPieces[1].file, Pairing::kPieces[2].file, Pairing::kPieces[3].file,
    Pairing::kPieces[4].file, Pairing::kPieces[5].file, Pairing::kPieces[6].file, Pairing::kPieces[7].file,
    Bat::kBase.file,          Bat::kFrame.file,         Bat::kSpear.file,         Bat::kHolder.file,
    Bat::kBow.file,           Bat::kBowSpear.file,      Walkway::kFrame.file,     Walkway::kBlocks[0].file,
    Walkway::kBlocks[1].file, Walkway::kBlocks[2].file, Walkway::kBlocks[3].file, Walkway::kBlocks[4].file,
    Walkway::kBlocks[5].file, Walkway::kBlocks[6].file, Hammer::kStatic1.file,    Hammer::kStatic2.file,
    Hammer::kButtons[0].file};
constexpr std::array<std::string_view, 5> kCommonFiles{Sequence::kBatBody.file, Sequence::kBatHead.file,
                                                       Sequence::kBatLegs.file, Sequence::kBatWings.file,
                                                       Bat::kAttackLegs.file};

}  // namespace MiniGameContent
