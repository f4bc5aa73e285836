# The devices' content: the prisons' cages, traps and gates, the button and the lever,
# the power-ups, the boom gate, the black-powder bomb, the jump platforms and the
# teleporter's pad (tools/mkc3d, DeviceShapes)
# with their band atlas, the countdown's digit strip and colon, the map dots and the
# bomb's explosion frames and the teleporter's curtain (tools/mkimage), and the devices' sounds (tools/mksound,
# the set "devices" of Base/Content/DeviceContent.h).
set(device_folder ${GLOWMARSH_INSTALL_DIR}/Data/Models/Cavern)
set(demo_device_files)

demo_model_set(device_set_stamp ${device_folder}
    "Writing the prisons', the switches', the power-ups', the boom gate's and the bomb's models" cages devices)
list(APPEND demo_device_files ${device_set_stamp})

# The atlas's bands from v = 0 up, lit then shaded per material: stone, iron bars,
# steel spikes and blades, wood, brass, white (the button's cap, lit by the game in
# its light's colour), red, rust.
add_custom_command(OUTPUT ${device_folder}/CavernDevices.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${device_folder}
    COMMAND mkimage bands 8C8478 5E574E 4A5058 2A2E34 D8DEE6 9AA2AC 9A6A3A 5E3E20 E0B040 9A7420
            FFFFFF C8C8C8 D02828 801818 8A4A2A 5A2E18 ${device_folder}/CavernDevices.png
    DEPENDS mkimage VERBATIM)
list(APPEND demo_device_files ${device_folder}/CavernDevices.png)

# The countdown's figures in white (the game tints them green to red) in the columns
# the prisons read, and its colon; the switches' cyan map dot.
set(gui_folder ${GLOWMARSH_INSTALL_DIR}/Data/UI/InGameGUI/Images)
set(map_folder ${GLOWMARSH_INSTALL_DIR}/Data/UI/Map/Images)
add_custom_command(OUTPUT ${gui_folder}/WumpetCounter.png ${gui_folder}/WumpetCounterColon.png ${map_folder}/CyanDot.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${gui_folder}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${map_folder}
    COMMAND mkimage digits score FFFFFF ${gui_folder}/WumpetCounter.png
    COMMAND mkimage hud colon 64 FFFFFF ${gui_folder}/WumpetCounterColon.png
    COMMAND mkimage hud dot 32 40E0E0 ${map_folder}/CyanDot.png
    DEPENDS mkimage VERBATIM)
list(APPEND demo_device_files ${gui_folder}/WumpetCounter.png ${gui_folder}/WumpetCounterColon.png
    ${map_folder}/CyanDot.png)

# The power-ups' yellow and magenta dots and the bomb's red one on the level map.
add_custom_command(OUTPUT ${map_folder}/YellowDot.png ${map_folder}/MagentaDot.png ${map_folder}/RedDot.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${map_folder}
    COMMAND mkimage hud dot 32 F0E040 ${map_folder}/YellowDot.png
    COMMAND mkimage hud dot 32 E040E0 ${map_folder}/MagentaDot.png
    COMMAND mkimage hud dot 32 E03030 ${map_folder}/RedDot.png
    DEPENDS mkimage VERBATIM)
list(APPEND demo_device_files ${map_folder}/YellowDot.png ${map_folder}/MagentaDot.png ${map_folder}/RedDot.png)

# The teleporter's curtain: bands of blue light the game scrolls.
add_custom_command(OUTPUT ${device_folder}/Images/Teleporter.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${device_folder}/Images
    COMMAND mkimage bands 60D0FF 2060C0 A0F0FF 3080E0 E0FFFF 60A0F0 80E0FF 2050B0 ${device_folder}/Images/Teleporter.png
    DEPENDS mkimage VERBATIM)
list(APPEND demo_device_files ${device_folder}/Images/Teleporter.png)

# The fan's blades (dark and light bands) and its shield (grey bars on black, which the
# blending lets through).
add_custom_command(OUTPUT ${device_folder}/Images/Fan.png ${device_folder}/Images/SafetyShield.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${device_folder}/Images
    COMMAND mkimage bands 30343A A0A8B0 30343A A0A8B0 30343A A0A8B0 ${device_folder}/Images/Fan.png
    COMMAND mkimage bands 000000 C0C0C0 000000 C0C0C0 000000 C0C0C0 000000 C0C0C0 ${device_folder}/Images/SafetyShield.png
    DEPENDS mkimage VERBATIM)
list(APPEND demo_device_files ${device_folder}/Images/Fan.png ${device_folder}/Images/SafetyShield.png)

# The bomb's explosion, 16 frames of a growing fireball.
foreach(frame RANGE 1 16)
    string(LENGTH ${frame} digits)
    if(digits EQUAL 1)
        set(number 000${frame})
    else()
        set(number 00${frame})
    endif()
    set(out ${device_folder}/Images/explosion${number}.png)
    add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${device_folder}/Images
        COMMAND mkimage blast ${frame} 16 ${out}
        DEPENDS mkimage VERBATIM)
    list(APPEND demo_device_files ${out})
endforeach()

set(device_sound_stamp ${CMAKE_CURRENT_BINARY_DIR}/device_sounds.stamp)
add_custom_command(OUTPUT ${device_sound_stamp}
    COMMAND mksound set ${GLOWMARSH_INSTALL_DIR} devices
    COMMAND ${CMAKE_COMMAND} -E touch ${device_sound_stamp}
    DEPENDS mksound
    COMMENT "Synthesising the devices' sounds"
    VERBATIM)
list(APPEND demo_device_files ${device_sound_stamp})

add_custom_target(demo_devices ALL DEPENDS ${demo_device_files})
add_dependencies(demo_data demo_devices)
