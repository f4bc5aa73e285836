# The hero and its head-up display: the hero's body models in the creature rig's hero
# look (tools/mkc3d, HeroRig) with the frames its animation table plays, the rock it
# throws, its billboard icons and map dot, the HUD's pictures and digit strips
# (tools/mkimage), the hero's and the HUD's sounds (tools/mksound, data/player/sounds.txt)
# and the HUD's movies, written from data/player/hud and compiled by the movie compiler
# where the game looks for them. The hero's skin, mouths and eyes are the creatures'.
set(player_files)

set(hero_models ${GLOWMARSH_INSTALL_DIR}/Data/Models/Common)
foreach(body Idle:idle Walk:walk Run:run Jump:jump SJ:superjump RockThrow:throw)
    string(REPLACE ":" ";" body ${body})
    list(GET body 0 file)
    list(GET body 1 clips)
    add_custom_command(OUTPUT ${hero_models}/Wumpet_Hero_${file}.c3d
        COMMAND ${CMAKE_COMMAND} -E make_directory ${hero_models}
        COMMAND mkc3d hero ${hero_models}/Wumpet_Hero_${file}.c3d ${clips}
        DEPENDS mkc3d VERBATIM)
    list(APPEND player_files ${hero_models}/Wumpet_Hero_${file}.c3d)
endforeach()
add_custom_command(OUTPUT ${hero_models}/Wumpet_Hero_RockThrow_Rock.c3d ${hero_models}/Wumpet_Hero_Rockthrow_Rock_ST.c3d
    ${hero_models}/HeroRock.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${hero_models}
    COMMAND mkc3d rock ${hero_models}/Wumpet_Hero_RockThrow_Rock.c3d HeroRock.png thrown
    COMMAND mkc3d rock ${hero_models}/Wumpet_Hero_Rockthrow_Rock_ST.c3d HeroRock.png still
    COMMAND mkimage skin 9A928A 6E665E ${hero_models}/HeroRock.png
    DEPENDS mkc3d mkimage VERBATIM)
list(APPEND player_files ${hero_models}/Wumpet_Hero_RockThrow_Rock.c3d ${hero_models}/Wumpet_Hero_Rockthrow_Rock_ST.c3d
    ${hero_models}/HeroRock.png)

# <file under Data/> <shape> <size> <colour>: billboards in white (the hero tints them),
# the map dot, the HUD's pictures and the death screens' pictures.
set(player_pictures
    Images/Locked.png:lock:64:FFFFFF Images/Help.png:help:64:FFFFFF Images/ActivateButton.png:button:64:FFFFFF
    Images/DeactivateButton.png:nobutton:64:FFFFFF Images/Bomb.png:bomb:64:FFFFFF
    Images/DeactivateBomb.png:nobomb:64:FFFFFF Images/NoJump.png:nojump:64:FFFFFF
    UI/Map/Images/GreenDot.png:dot:32:40C040
    UI/InGameGUI/Images/Heart.png:heart:128:D02030 UI/InGameGUI/Images/HealthGauge.png:gauge:128:FFFFFF
    UI/InGameGUI/Images/ClockFace.png:clockface:128:F0E6C8 UI/InGameGUI/Images/RadarCompass.png:compass:128:70E080
    UI/InGameGUI/Images/RunPowerUp.png:bolt:64:FFD040 UI/InGameGUI/Images/HealthPowerUp.png:cross:64:E03030
    UI/InGameGUI/Images/Times.png:times:32:FFFFFF UI/InGameGUI/Images/Wumpet.png:wumpet:64:3FB83F
    UI/InGameGUI/Images/TimerBar.png:bar:32:60C0FF
    UI/Death/Images/Teeth.png:teeth:128:F5F0E0 UI/Death/Images/Sparkle.png:sparkle:64:FFE080)
foreach(picture IN LISTS player_pictures)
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
    list(APPEND player_files ${out})
endforeach()
# <file> <display> <colour>: the digit strips, one per display of the HUD.
foreach(strip Lives:lives:FFFFFF Clock:clock:60FF60 Bonus:bonus:FFC040 Count:pucount:FFFFFF
              BottomBar:bottombar:A0FFA0 Score:score:FFE060)
    string(REPLACE ":" ";" strip ${strip})
    list(GET strip 0 file)
    list(GET strip 1 display)
    list(GET strip 2 colour)
    set(out ${GLOWMARSH_INSTALL_DIR}/Data/UI/InGameGUI/Images/Digits_${file}.png)
    add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${GLOWMARSH_INSTALL_DIR}/Data/UI/InGameGUI/Images
        COMMAND mkimage digits ${display} ${colour} ${out}
        DEPENDS mkimage VERBATIM)
    list(APPEND player_files ${out})
endforeach()

set(player_sound_list ${CMAKE_CURRENT_SOURCE_DIR}/player/sounds.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${player_sound_list})
file(STRINGS ${player_sound_list} player_recipes REGEX "^[^# \t]")
set(player_sounds)
foreach(recipe IN LISTS player_recipes)
    string(REGEX MATCH "^[^ \t]+" sound_path "${recipe}")
    list(APPEND player_sounds ${GLOWMARSH_INSTALL_DIR}/${sound_path})
endforeach()
add_custom_command(OUTPUT ${player_sounds}
    COMMAND mksound ${player_sound_list} ${GLOWMARSH_INSTALL_DIR}
    DEPENDS mksound ${player_sound_list}
    COMMENT "Synthesising the hero's sounds"
    VERBATIM)
list(APPEND player_files ${player_sounds})

# The movies: markup written into the build folder, compiled to where the game looks
# first (the movie's file name with "c" appended).
set(player_hud ${CMAKE_CURRENT_SOURCE_DIR}/player/hud)
set(player_markup ${CMAKE_CURRENT_BINARY_DIR}/player)
set(assemble ${CMAKE_CURRENT_SOURCE_DIR}/player/assemble-movie.cmake)
function(player_movie file markup)
    set(out ${GLOWMARSH_INSTALL_DIR}/Data/${file}c)
    get_filename_component(folder ${out} DIRECTORY)
    add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND tfmc ${markup} ${out}
        DEPENDS tfmc ${markup} VERBATIM)
    set(player_files ${player_files} ${out} PARENT_SCOPE)
endfunction()
# <file under Data/> <movie name>: still movies made from their elements.
foreach(movie UI/InGameGUI/ZEP_INGAMEGUI_MESSAGE:ZEP_INGAMEGUI_MESSAGE
              UI/InGameGUI/ZEP_INGAMEGUI_BOTTOMBAR:ZEP_INGAMEGUI_BOTTOMBAR
              UI/InGameGUI/ZEP_INGAMEGUI_HEART:ZEP_INGAMEGUI_HEART UI/InGameGUI/ZEP_INGAMEGUI_TIME:ZEP_INGAMEGUI_TIME
              UI/InGameGUI/ZEP_INGAMEGUI_PU1:ZEP_INGAMEGUI_PU1 UI/InGameGUI/ZEP_INGAMEGUI_PU2:ZEP_INGAMEGUI_PU2
              UI/InGameGUI/ZEP_INGAMEGUI_POINTS:ZEP_INGAMEGUI_POINTS UI/InGameGUI/ZEP_INGAMEGUI_RADAR:ZEP_INGAMEGUI_RADAR
              UI/LevelDesigner/ZEP_Lvl_Design_Target:ZEP_LVL_DESIGN_TARGET UI/Map/ZEP_Map:ZEP_MAP
              UI/Death/ZEP_Death_RestoreHealth:ZEP_DEATH_RESTOREHEALTH)
    string(REPLACE ":" ";" movie ${movie})
    list(GET movie 0 file)
    list(GET movie 1 name)
    get_filename_component(stem ${file} NAME)
    set(markup ${player_markup}/${stem}.tfm)
    add_custom_command(OUTPUT ${markup}
        COMMAND ${CMAKE_COMMAND} -DNAME=${name} -DELEMENTS=${player_hud}/${stem}.elements -DOUT=${markup}
                -P ${assemble}
        DEPENDS ${player_hud}/${stem}.elements ${assemble} VERBATIM)
    player_movie(${file}.tfm ${markup})
endforeach()
# The death screens, written whole: animations inside their animation.
foreach(stem ZEP_Death_LifeLost ZEP_Death_LifeRestored)
    player_movie(UI/Death/${stem}.tfm ${player_hud}/${stem}.tfm)
endforeach()
# The score pop-ups: <amount> <copies> <x of the first> <colour as red:green:blue>; each
# copy starts a little further left so pop-ups in a row do not cover one another.
foreach(popup 10:8:760:1:1:1 20:2:745:0.6:1:0.6 100:2:735:1:0.95:0.3 250:2:730:1:0.6:0.2
              500:2:730:1:0.5:0.8 1000:2:725:1:0.85:0.1)
    string(REPLACE ":" ";" popup ${popup})
    list(GET popup 0 amount)
    list(GET popup 1 copies)
    list(GET popup 2 x)
    list(GET popup 3 red)
    list(GET popup 4 green)
    list(GET popup 5 blue)
    foreach(copy RANGE 1 ${copies})
        set(stem ZEP_INGAMEGUI_Add${amount}_${copy})
        math(EXPR copy_x "${x} - (${copy} - 1) * 12")
        set(markup ${player_markup}/${stem}.tfm)
        add_custom_command(OUTPUT ${markup}
            COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${player_hud}/ZEP_INGAMEGUI_Add.tfm.in -DOUT=${markup}
                    -DMOVIE=ZEP_INGAMEGUI_ADD${amount}_${copy} -DAMOUNT=${amount} -DX=${copy_x}
                    -DRED=${red} -DGREEN=${green} -DBLUE=${blue} -P ${assemble}
            DEPENDS ${player_hud}/ZEP_INGAMEGUI_Add.tfm.in ${assemble} VERBATIM)
        player_movie(UI/InGameGUI/${stem}.tfm ${markup})
    endforeach()
endforeach()

add_custom_target(demo_player ALL DEPENDS ${player_files})
add_dependencies(demo_data demo_player)
