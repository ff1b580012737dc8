# The game's pictures by the generator's file names, for every front end: the window's icon,
# the figure's two poses, the target frames and the shot frames, as many frames as
# game/FrameCounts.h says the game shows.

set(KIVO_FRAME_COUNTS_HEADER "${PROJECT_SOURCE_DIR}/game/FrameCounts.h")
if(NOT EXISTS "${KIVO_FRAME_COUNTS_HEADER}")
  message(FATAL_ERROR "${KIVO_FRAME_COUNTS_HEADER} is missing: the build lists the pictures "
                      "from its frame counts")
endif()
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  "${KIVO_FRAME_COUNTS_HEADER}")
foreach(count kTargetFrameCount kShotFrameCount)
  file(STRINGS "${KIVO_FRAME_COUNTS_HEADER}" line REGEX "${count} = [0-9]+")
  string(REGEX REPLACE ".*${count} = ([0-9]+).*" "\\1" ${count} "${line}")
  if(NOT ${count} MATCHES "^[0-9]+$")
    message(FATAL_ERROR "${KIVO_FRAME_COUNTS_HEADER} gives no '${count} = <number>': the build "
                        "lists the pictures from it")
  endif()
endforeach()

# The bitmaps; every front end carries them in each set.
set(KIVO_BITMAP_PICTURES Zorp1.bmp Zorp2.bmp)
foreach(i RANGE 1 ${kTargetFrameCount})
  list(APPEND KIVO_BITMAP_PICTURES "Image${i}.bmp")
endforeach()
foreach(i RANGE 1 ${kShotFrameCount})
  list(APPEND KIVO_BITMAP_PICTURES "Bax${i}.bmp")
endforeach()
# The icon first. Only the Linux program carries its larger sets: the Windows program and the
# page take the icon's larger sizes from the drawn MAINICON-<size>.png.
set(KIVO_PICTURES MAINICON.ico ${KIVO_BITMAP_PICTURES})
# The sets drawn for screens scaled by 2 and 3, beside the 1x set.
set(KIVO_LARGER_PICTURE_SETS 2 3)
# The sizes of the desktop's icon theme that the 16-colour ICO lacks, drawn in 32-bit colour as
# MAINICON-<size>.png, smallest first: the theme installs them, and the Linux and Windows
# programs carry them for their windows' icons.
set(KIVO_DRAWN_ICON_SIZES 24 48 64 128 256)
# The sizes the web page's manifest names for an installed page's icon, drawn the same way.
set(KIVO_PAGE_ICON_SIZES 192 512)

# kivo_picture_file(<out> <name> <set>): the file name of picture <name> in set <set>, Qt's
# high-DPI suffix before the extension: Image1.bmp, Image1@2x.bmp, Image1@3x.bmp. The programs
# find the files by the same rule (pictureFileInSet in toolkit/core/PictureSets.cpp).
function(kivo_picture_file out name set)
  if(NOT set MATCHES "^[1-9][0-9]*$")
    message(FATAL_ERROR "kivo_picture_file: '${set}' is not a picture set")
  endif()
  if(set EQUAL 1)
    set(file "${name}")
  elseif(name MATCHES "^(.*)(\\.[^./]*)$")
    set(file "${CMAKE_MATCH_1}@${set}x${CMAKE_MATCH_2}")
  else()
    set(file "${name}@${set}x")
  endif()
  set(${out} "${file}" PARENT_SCOPE)
endfunction()

# kivo_picture_files(<out> <set> [<name>...]): the file names of the given pictures (all of
# KIVO_PICTURES when none is given) in set <set>, in their order.
function(kivo_picture_files out set)
  set(names ${ARGN})
  if(NOT names)
    set(names ${KIVO_PICTURES})
  endif()
  set(files)
  foreach(name IN LISTS names)
    kivo_picture_file(file "${name}" ${set})
    list(APPEND files "${file}")
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()
