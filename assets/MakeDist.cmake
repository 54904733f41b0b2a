# Lays out the installer's source folder (cmake -P, run by the dist target):
#   DIST     the folder to fill
#   POKER, UP, SETUP   the built player program, update applier and installer
#   SETTINGS the tool that writes the settings file of a new install
#   ASSETS   the build's assets folder (Sounds, Avatars)
#   SOUNDS   the sound names (a ;-list, without ".wma")
#   AVATARS  the avatar file names (a ;-list)
#   VERSION  the version written into version.txt and update.txt
#   ROOM     the room invitation written into TRVXuniverse.txt
# Files are copied or written only when their content changes.
foreach(var DIST POKER UP SETUP SETTINGS ASSETS SOUNDS AVATARS VERSION ROOM)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "MakeDist.cmake needs -D${var}=...")
    endif()
endforeach()

function(copy_program from to)
    file(COPY_FILE ${from} ${to} ONLY_IF_DIFFERENT)
    file(CHMOD ${to} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
         WORLD_EXECUTE)
endfunction()

# The program folder's text files end their lines with CR LF.
function(write_text name content)
    set(path ${DIST}/${name})
    if(EXISTS ${path})
        file(READ ${path} old)
        if(old STREQUAL content)
            return()
        endif()
    endif()
    file(WRITE ${path} "${content}")
endfunction()

file(MAKE_DIRECTORY ${DIST}/Sounds ${DIST}/Avatars)
copy_program(${POKER} ${DIST}/VantorPoker.exec)
copy_program(${UP} ${DIST}/VantorUP)
copy_program(${SETUP} ${DIST}/VantorSetup)
foreach(sound IN LISTS SOUNDS)
    file(COPY_FILE ${ASSETS}/Sounds/${sound}.wma ${DIST}/Sounds/${sound}.wma ONLY_IF_DIFFERENT)
endforeach()
foreach(avatar IN LISTS AVATARS)
    file(COPY_FILE ${ASSETS}/Avatars/${avatar} ${DIST}/Avatars/${avatar} ONLY_IF_DIFFERENT)
endforeach()
write_text(TRVXuniverse.txt "${ROOM}\r\n")
# Six empty avatar slots: the player picks pictures from the Avatars folder.
write_text(PokerFaces.txt ";\r\n;\r\n;\r\n;\r\n;\r\n;\r\n")
write_text(version.txt "${VERSION}\r\n")
write_text(update.txt "${VERSION}\r\n")
execute_process(COMMAND ${SETTINGS} ${DIST}/VantorSettings.txt COMMAND_ERROR_IS_FATAL ANY)
