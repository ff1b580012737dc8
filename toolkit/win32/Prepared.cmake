# What the build machine makes for the Windows program (prepared/), which its cross build
# carries.

# The family of the font the program carries (prepared/CMakeLists.txt), by which GDI finds it.
set(KIVO_WIN32_FONT_FAMILY "${KIVO_FONT_FAMILY}")

# The pictures the Windows program carries drawn ahead, as its window shows them on a 96 DPI
# screen (PICTURE:WIDTHxHEIGHT[:keyed]): the figure's two poses, keyed and scaled into their
# 201 x 233 boxes. The build machine draws them (prepared/), the program carries them as
# resources of the type PREPARED and draws every other size itself.
set(KIVO_WIN32_PREPARED_PICTURES Zorp1.bmp:201x233:keyed Zorp2.bmp:201x233:keyed)

# kivo_win32_prepared_files(<out>): their file names, by the rule of preparedFileName
# (DrawnPixels.cpp): Zorp1-201x233-keyed.bmp.
function(kivo_win32_prepared_files out)
  set(files)
  foreach(picture IN LISTS KIVO_WIN32_PREPARED_PICTURES)
    if(NOT picture MATCHES "^(.+)\\.[^.:]*:([0-9]+x[0-9]+)(:keyed)?$")
      message(FATAL_ERROR "'${picture}' is not PICTURE:WIDTHxHEIGHT[:keyed]")
    endif()
    set(file "${CMAKE_MATCH_1}-${CMAKE_MATCH_2}")
    if(CMAKE_MATCH_3)
      string(APPEND file "-keyed")
    endif()
    list(APPEND files "${file}.bmp")
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()
