# Installs the build into a fresh prefix and checks that a desktop finds the program there: the
# executable, a menu entry that starts it by name and names its icon, and that icon.
# Usage: cmake -DBUILD_DIR=<build tree> -DPREFIX=<empty directory> -P install_check.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
foreach(file bin/quillmere share/applications/quillmere.desktop
             share/icons/hicolor/scalable/apps/quillmere.svg)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
file(READ ${PREFIX}/share/applications/quillmere.desktop entry)
foreach(line "Desktop Entry" "Type=Application" "Exec=quillmere" "Icon=quillmere")
  string(FIND "${entry}" "${line}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the menu entry lacks '${line}'")
  endif()
endforeach()
file(REMOVE_RECURSE ${PREFIX})
