# The mini-games' content: the sequence machine's, the help kiosk's, the pairing game's, the walkway's,
# the hammer puzzle's, the brick breakdown's and the move puzzle's models (tools/mkc3d, sets "minigames"
# and "bats"; their names are listed once, in Base/Content/MiniGameContent.h) with their band atlas;
# the sequence icons, the bat's wing, the kiosk's map dot, the walkway's arrows and LEDs and the hammer
# buttons' glow (tools/mkimage); the pairing game's pictures, the brick breakdown's faces and the move
# puzzle's picture; the sounds (tools/mksound, the set "minigames" of
# Base/Content/MiniGameContent.h); and the demo's sequences
# (tools/mkseq).
# The screens and help screens are hand-written movies under data/Data/UI/.
set(cavern_folder ${GLOWMARSH_INSTALL_DIR}/Data/Models/Cavern)
set(common_folder ${GLOWMARSH_INSTALL_DIR}/Data/Models/Common)
set(demo_minigame_files)

# The atlas's bands from v = 0 up, lit then shaded per material: stone, walkway, metal,
# door, seat, fur, wing, kiosk.
set(minigame_bands 6B5A48 3A3028 A08458 705C3C 8C96A0 5A6068 B04A2A 7A3018 E0C040 A08820 5A3A6A 3A2448
    8A5A9A 5E3C6E 3A70C0 24488A)
foreach(set_folder minigames:${cavern_folder} bats:${common_folder})
    string(REPLACE ":" ";" set_folder ${set_folder})
    list(GET set_folder 0 set)
    list(GET set_folder 1 folder)
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${set}_models.stamp)
    add_custom_command(OUTPUT ${stamp} ${folder}/MiniGames.png
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND mkc3d set ${folder} ${set}
        COMMAND mkimage bands ${minigame_bands} ${folder}/MiniGames.png
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS mkc3d mkimage
        COMMENT "Writing the mini-games' ${set} models"
        VERBATIM)
    list(APPEND demo_minigame_files ${stamp} ${folder}/MiniGames.png)
endforeach()

# <file under Data/> <shape> <size> <colour>: the icons the sequence game scrolls, the
# bat's wing, the kiosk's dot on the map, the walkway's arrows and LEDs and the hammer
# buttons' glow.
set(minigame_pictures
    UI/PuzSeq/Images/Arrow_Up.png:arrowup:64:40A0FF UI/PuzSeq/Images/Arrow_Down.png:arrowdown:64:40A0FF
    UI/PuzSeq/Images/Arrow_Right.png:arrowright:64:40A0FF UI/PuzSeq/Images/Arrow_Left.png:arrowleft:64:40A0FF
    UI/PuzSeq/Images/Arrow_UpRight.png:arrowupright:64:A060FF
    UI/PuzSeq/Images/Arrow_DownRight.png:arrowdownright:64:A060FF
    UI/PuzSeq/Images/Arrow_DownLeft.png:arrowdownleft:64:A060FF
    UI/PuzSeq/Images/Arrow_UpLeft.png:arrowupleft:64:A060FF
    UI/PuzSeq/Images/SmileyFace.png:smiley:64:FFD030 UI/PuzSeq/Images/UnHappyFace.png:unhappy:64:60C0E0
    UI/PuzSeq/Images/Doom.png:doom:64:801010
    Models/Common/Images/BatWing_A.png:wing:64:6A4A7A
    UI/Map/Images/BlueDot.png:dot:32:4060E0
    UI/Common/Images/Reaction_Up.png:arrowup:64:FFC030 UI/Common/Images/Reaction_Down.png:arrowdown:64:FFC030
    UI/Common/Images/Reaction_Left.png:arrowleft:64:FFC030 UI/Common/Images/Reaction_Right.png:arrowright:64:FFC030
    UI/Common/Images/Rot_Walkway_LED_Red.png:dot:32:E02020
    UI/Common/Images/Rot_Walkway_LED_Green.png:dot:32:30E040
    Images/Particle1.png:dot:32:FFFFFF)
foreach(picture IN LISTS minigame_pictures)
    string(REPLACE ":" ";" picture ${picture})
    list(GET picture 0 file)
    list(GET picture 1 shape)
    list(GET picture 2 size)
    list(GET picture 3 colour)
    set(out ${GLOWMARSH_INSTALL_DIR}/Data/${file})
    get_filename_component(folder ${out} DIRECTORY)
    add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND mkimage hud ${shape} ${size} ${colour} ${out}
        DEPENDS mkimage VERBATIM)
    list(APPEND demo_minigame_files ${out})
endforeach()

# The pairing game's 26 pictures and its selector.
set(pairing_pictures)
foreach(number RANGE 1 26)
    string(LENGTH "${number}" digits)
    if(digits EQUAL 1)
        set(number 0${number})
    endif()
    list(APPEND pairing_pictures Models/Cavern/Images/PairingPic_${number}.png:${number})
endforeach()
list(APPEND pairing_pictures Images/PairingGameInd.png:selector)
foreach(picture IN LISTS pairing_pictures)
    string(REPLACE ":" ";" picture ${picture})
    list(GET picture 0 file)
    list(GET picture 1 which)
    string(REGEX REPLACE "^0" "" which ${which})
    set(out ${GLOWMARSH_INSTALL_DIR}/Data/${file})
    get_filename_component(folder ${out} DIRECTORY)
    add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND mkimage pairing ${which} 64 ${out}
        DEPENDS mkimage VERBATIM)
    list(APPEND demo_minigame_files ${out})
endforeach()

# The brick breakdown's ten brick faces, the move puzzle's demo picture and its cursor.
set(brick_folder ${GLOWMARSH_INSTALL_DIR}/Data/Models/Cavern/Images)
set(brick_faces
    BrickPiece_Black-Blue.png:202020:2050E0 BrickPiece_Black-Green.png:202020:20B040
    BrickPiece_Black-Red.png:202020:D02020 BrickPiece_Black-Yellow.png:202020:F0D020
    BrickPiece_Blue-Green.png:2050E0:20B040 BrickPiece_Blue-Yellow.png:2050E0:F0D020
    BrickPiece_Red-Blue.png:D02020:2050E0 BrickPiece_Red-Green.png:D02020:20B040
    BrickPiece_Red-Yellow.png:D02020:F0D020 BrickPiece_Yellow-Green.png:F0D020:20B040)
foreach(face IN LISTS brick_faces)
    string(REPLACE ":" ";" face ${face})
    list(GET face 0 file)
    list(GET face 1 first)
    list(GET face 2 second)
    add_custom_command(OUTPUT ${brick_folder}/${file}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${brick_folder}
        COMMAND mkimage brick ${first} ${second} 64 ${brick_folder}/${file}
        DEPENDS mkimage VERBATIM)
    list(APPEND demo_minigame_files ${brick_folder}/${file})
endforeach()
add_custom_command(OUTPUT ${brick_folder}/MovePuzzle_Demo.png ${GLOWMARSH_INSTALL_DIR}/Data/Images/MovePuzzleInd.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${brick_folder}
    COMMAND mkimage landscape 256 ${brick_folder}/MovePuzzle_Demo.png
    COMMAND mkimage pairing selector 64 ${GLOWMARSH_INSTALL_DIR}/Data/Images/MovePuzzleInd.png
    DEPENDS mkimage VERBATIM)
list(APPEND demo_minigame_files ${brick_folder}/MovePuzzle_Demo.png ${GLOWMARSH_INSTALL_DIR}/Data/Images/MovePuzzleInd.png)

set(minigame_sound_stamp ${CMAKE_CURRENT_BINARY_DIR}/minigame_sounds.stamp)
add_custom_command(OUTPUT ${minigame_sound_stamp}
    COMMAND mksound set ${GLOWMARSH_INSTALL_DIR} minigames
    COMMAND ${CMAKE_COMMAND} -E touch ${minigame_sound_stamp}
    DEPENDS mksound
    COMMENT "Synthesising the mini-games' sounds"
    VERBATIM)
list(APPEND demo_minigame_files ${minigame_sound_stamp})

# The sequences: the game's default file, and the fourth demo level's, which walks the
# player through every icon its difficulty plays before the pace picks up. Its icons come
# a second apart: in the two minutes some 67 icons reach the circle, and a player who
# lands them in the excellent window, one in two perfect, lifts the bat to the top.
set(levels_folder ${GLOWMARSH_INSTALL_DIR}/Data/Levels)
add_custom_command(OUTPUT ${levels_folder}/Demo.seq ${levels_folder}/Level04.seq
    COMMAND mkseq ${levels_folder}/Demo.seq 0100 0090 0058 "UUDDRRLL UDRL 1 2 K" "UDLR12 URDLK"
    COMMAND mkseq ${levels_folder}/Level04.seq 0060 0120 0060 "U D R L  U D R L  1 2  K"
            "UU DD RR LL 11 22 K" "UDRL UDRL 12 12 K UDLR" "RLUD 21 K RRLLUUDD 1212"
    DEPENDS mkseq VERBATIM)
list(APPEND demo_minigame_files ${levels_folder}/Demo.seq ${levels_folder}/Level04.seq)

add_custom_target(demo_minigames ALL DEPENDS ${demo_minigame_files})
add_dependencies(demo_data demo_minigames)
