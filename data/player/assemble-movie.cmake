# Writes the markup of one of the hero's movies for the movie compiler.
#
# A still movie from the elements it shows: the movie NAME holds one looping animation
# whose first and last key frames hold the same elements, so each element stands still
# and is there twice (the head-up display changes both copies alike):
#   cmake -DNAME=<movie> -DELEMENTS=<file.elements> -DOUT=<file.tfm> -P assemble-movie.cmake
# A movie from a template whose @NAMES@ are given as -D values (the score pop-ups):
#   cmake -DTEMPLATE=<file.tfm.in> -DMOVIE=... -DOUT=<file.tfm> -P assemble-movie.cmake
if(TEMPLATE)
    configure_file("${TEMPLATE}" "${OUT}" @ONLY)
    return()
endif()
if(NOT NAME OR NOT ELEMENTS OR NOT OUT)
    message(FATAL_ERROR "usage: cmake -DNAME=<movie> -DELEMENTS=<file> -DOUT=<file> -P assemble-movie.cmake")
endif()
file(READ "${ELEMENTS}" elements)
set(key_frames "")
foreach(frame 1 40)
    string(APPEND key_frames "\t\t\t<ANIMKEYFRAME>\n\t\t\t\t<FRAME>${frame}</FRAME>\n${elements}"
                             "\t\t\t\t<EOO>\n\t\t\t\t</EOO>\n\t\t\t</ANIMKEYFRAME>\n")
endforeach()
file(WRITE "${OUT}"
    "<?xml version=\"1.0\"?>\n<TORVFLASH>\n\t<MOVIE>\n\t\t<NAME>${NAME}</NAME>\n\t\t<HITTEST>FALSE</HITTEST>\n"
    "\t\t<ANIMATION>\n\t\t\t<NAME>${NAME}_ANIM</NAME>\n\t\t\t<HITTEST>FALSE</HITTEST>\n"
    "\t\t\t<FRAMECOUNT>40</FRAMECOUNT>\n\t\t\t<PLAYMODE>ANIM_PLAY_LOOP</PLAYMODE>\n"
    "${key_frames}\t\t\t<EOO>\n\t\t\t</EOO>\n\t\t</ANIMATION>\n\t</MOVIE>\n</TORVFLASH>\n")
