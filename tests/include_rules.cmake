# The layers' include rules, checked over the source tree:
#   the rules (game/, human/, computer/, scores/) never include frontend/,
#   session/ or programs/;
#   game/ never includes human/, computer/ or scores/ (the phases reach
#   each other through game/phases.h); the computer's turn and the scores
#   never include the player's turn, nor each other, and the player's turn
#   never includes the computer's;
#   frontend/ never includes the rules, session/ or the programs, and
#   neither host's folder (frontend/sdl/, frontend/web/) includes the
#   other's;
#   session/ never includes the programs;
#   platform/ never includes frontend/, the rules, session/ or the programs;
#   SDL is included by frontend/sdl/ alone (of the game's folders).
# Run as: cmake -DSOURCE_DIR=... -P include_rules.cmake
set(rules
  "game|human|computer|scores:frontend|session|programs"
  "game:human|computer|scores"
  "computer:human|scores"
  "scores:human|computer"
  "human:computer"
  "frontend:game|human|computer|scores|session|programs"
  "frontend/sdl:frontend/web"
  "frontend/web:frontend/sdl"
  "session:programs"
  "platform:frontend|game|human|computer|scores|session|programs")
set(broken 0)
foreach(rule ${rules})
  string(REPLACE ":" ";" parts "${rule}")
  list(GET parts 0 folders)
  list(GET parts 1 forbidden)
  string(REPLACE "|" ";" folder_list "${folders}")
  foreach(folder ${folder_list})
    file(GLOB_RECURSE sources ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
    foreach(source ${sources})
      file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${forbidden})/")
      foreach(line ${includes})
        file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
        message(SEND_ERROR "${name} may not include this: ${line}")
        set(broken 1)
      endforeach()
    endforeach()
  endforeach()
endforeach()
foreach(folder platform game human computer scores frontend session programs tools)
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(source ${sources})
    if(source MATCHES "/frontend/sdl/")
      continue()
    endif()
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]SDL")
    foreach(line ${includes})
      file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
      message(SEND_ERROR "${name} may not include SDL: ${line}")
      set(broken 1)
    endforeach()
  endforeach()
endforeach()
if(broken)
  message(FATAL_ERROR "an include crosses the layers")
endif()
