# Checks the Windows program's file: a 64-bit GUI program that imports Windows' known DLLs
# alone (no C++ runtime, no Qt, no DLL that would have to lie beside it, nor one that a DLL
# lying beside it would stand in for), with the address space's randomisation, data that
# never runs and high addresses, carrying its icon.
#   cmake -DPROGRAM=killer-kivotrin.exe -DOBJDUMP=x86_64-w64-mingw32-objdump -P check_program_file.cmake
if(NOT EXISTS "${PROGRAM}")
  message(FATAL_ERROR "${PROGRAM} is missing: build it with bash scripts/build-windows.sh")
endif()
execute_process(COMMAND "${OBJDUMP}" -p "${PROGRAM}" OUTPUT_VARIABLE headers RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${OBJDUMP} cannot read ${PROGRAM}")
endif()
if(NOT headers MATCHES "file format pei-x86-64")
  message(FATAL_ERROR "not a 64-bit Windows program")
endif()
if(NOT headers MATCHES "Subsystem[ \t]+00000002")
  message(FATAL_ERROR "not a GUI program: it would open a console window")
endif()
# The libraries that every Windows since 7 maps from its system folder whatever lies beside a
# program (its KnownDLLs): an import of any other, winmm.dll say, would load one planted
# beside the program in its place.
set(known_dlls advapi32 clbcatq comdlg32 difxapi gdi32 imagehlp imm32 kernel32 lpk msctf
  msvcrt normaliz nsi ole32 oleaut32 psapi rpcrt4 sechost setupapi shell32 shlwapi user32
  usp10 wldap32 ws2_32)
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
if(NOT imports)
  message(FATAL_ERROR "no imports found")
endif()
foreach(line IN LISTS imports)
  string(REPLACE "DLL Name: " "" dll "${line}")
  string(STRIP "${dll}" dll)
  string(TOLOWER "${dll}" name)
  string(REGEX REPLACE "\\.dll$" "" name "${name}")
  list(FIND known_dlls "${name}" known)
  if(known EQUAL -1)
    message(FATAL_ERROR "imports ${dll}, which is not one of Windows' known DLLs")
  endif()
  message(STATUS "imports ${dll}")
endforeach()
# Loaded at a random address, anywhere in the 64-bit space, with its data never run; it keeps
# the relocations that let it be moved.
foreach(flag DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT)
  if(NOT headers MATCHES "DllCharacteristics[^\n]*\n([ \t]+[A-Z_]+\n)*[ \t]+${flag}\n")
    message(FATAL_ERROR "DllCharacteristics lacks ${flag}")
  endif()
endforeach()
if(NOT headers MATCHES "Entry 5 [0-9a-f]+ 0*[1-9a-f][0-9a-f]* Base Relocation Directory")
  message(FATAL_ERROR "no relocations: the program cannot be loaded at a random address")
endif()
if(NOT headers MATCHES "Resource Directory")
  message(FATAL_ERROR "carries no resources")
endif()
